/*
 * Edits a picture's size through two pairs of fields, a length and a percentage for each
 * direction. ScaleOf_ is the one state behind both: ReadFields updates it from the field being
 * typed in, and ShowFields derives both fields from it. Width and height are independent of each
 * other.
 */
#include "dialogs/picture_dialog.h"

#include <QGridLayout>
#include <QLabel>
#include <algorithm>
#include <cmath>

#include "dialogs/dialog_layout.h"
#include "dialogs/dialog_strings.h"
#include "dialogs/unit_fields.h"
#include "foundation/string_table.h"
#include "model/measurements.h"
#include "platform/qt/up_down_edit.h"

namespace {
constexpr int kOriginalSizeText = 1140;
constexpr std::int32_t kMinScale = 5, kMaxScale = 1000;
}  // namespace

TPictureDialog::TPictureDialog(const TObjectSizeValues& values, QWidget* parent)
    : TRecordDialog(dsPictureCaption, parent), Given_(values),
      // A picture without size would divide by zero below: it counts as one twip.
      Unscaled_{std::max(values.Width, 1), std::max(values.Height, 1)},
      ScaleOf_{static_cast<double>(values.ScaleX), static_cast<double>(values.ScaleY)} {
    auto* grid = new QGridLayout;
    const int sizeNames[2] = {dsPictureWidthField, dsPictureHeightField};
    const int scaleNames[2] = {dsScaleWidthField, dsScaleHeightField};
    const int sizeLabels[2] = {dsPictureWidth, dsPictureHeight};
    const int scaleLabels[2] = {dsScaleWidth, dsScaleHeight};
    for (int i = 0; i < 2; ++i) {
        QWidget *sizeRow, *scaleRow;
        // Widened to 64 bits because the product with kMaxScale could overflow 32. An unscaled
        // size of 1440 twips gives limits of 72 and 14400 twips.
        const std::int64_t unscaled = Unscaled_[i];
        Size_[i] = NewField({sizeNames[i], 2, UnitTail(), TwipsToField(unscaled * kMinScale / 100),
                             TwipsToField(unscaled * kMaxScale / 100), 10},
                            sizeRow);
        Scale_[i] = NewField({scaleNames[i], 0, TMeasurementsManager::PercentSuffix(), kMinScale, kMaxScale, 1}, scaleRow);
        grid->addWidget(Buddy(sizeLabels[i], Size_[i], this), i, 0);
        grid->addWidget(sizeRow, i, 1);
        grid->addWidget(Buddy(scaleLabels[i], Scale_[i], this), i, 2);
        grid->addWidget(scaleRow, i, 3);
    }
    const std::string original = FmtStr(kOriginalSizeText, MeasurementsManager().FormatMeasure(Unscaled_[0]),
                                        MeasurementsManager().FormatMeasure(Unscaled_[1]));
    grid->addWidget(new QLabel(AnsiToQString(original), this), 2, 0, 1, 4);
    Finish(grid);
    StartForm({Size_[0], Size_[1], Scale_[0], Scale_[1]});
    // Typed_ is set just while the form handles the change. At other times it is null, so the read
    // on OK leaves ScaleOf_ alone and does not replace it with rounded field contents.
    for (TUpDownEdit* edit : {Size_[0], Size_[1], Scale_[0], Scale_[1]})
        edit->OnValueChanged = [this](TValidationEdit& sender) {
            Typed_ = &sender;
            Form.ControlChanged(sender);
            Typed_ = nullptr;
        };
}

void TPictureDialog::ShowFields() {
    for (int i = 0; i < 2; ++i) {
        const auto size = static_cast<std::int64_t>(std::llround(ScaleOf_[i] * Unscaled_[i] / 100));
        if (Form.CanRefresh(*Size_[i])) Size_[i]->SetValue(TwipsToField(size));
        if (Form.CanRefresh(*Scale_[i])) Scale_[i]->SetValue(static_cast<std::int32_t>(std::lround(ScaleOf_[i])));
    }
}

// The field typed in decides: a size sets its scale, a scale the size.
void TPictureDialog::ReadFields() {
    // Typing 500 twips for an unscaled 1440 gives a scale of 34.72 percent. The scale field shows
    // 35, yet the size computed back is 500; from a whole 35 percent it would be 504.
    for (int i = 0; i < 2; ++i) {
        if (Typed_ == Size_[i] && Form.CanRead(*Size_[i]))
            ScaleOf_[i] = FieldToTwips(Size_[i]->Value()) * 100.0 / Unscaled_[i];
        if (Typed_ == Scale_[i] && Form.CanRead(*Scale_[i])) ScaleOf_[i] = Scale_[i]->Value();
    }
}

// Returns the sizes as they were given, not the ones raised to one twip for the division.
TObjectSizeValues TPictureDialog::Values() const {
    return {Given_.Width, Given_.Height, static_cast<std::int32_t>(std::lround(ScaleOf_[0])),
            static_cast<std::int32_t>(std::lround(ScaleOf_[1]))};
}
