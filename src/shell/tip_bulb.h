#pragma once
// The light bulb in the tips window's header, drawn by us at the screen's scale.
#include <QPixmap>

inline constexpr int kTipBulbWidth = 22;
inline constexpr int kTipBulbHeight = 32;

QPixmap TipBulbImage(qreal devicePixelRatio);
