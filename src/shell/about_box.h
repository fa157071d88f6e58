#pragma once
// The splash picture shown while the program starts, and the About box, which shows the
// same picture with the version and the credits.
#include <QDialog>
#include <QWidget>
#include <string>

class QTextEdit;

class QIcon;

// The program's icon, for its windows and the tray: drawn here at every size asked for.
QIcon ProgramIcon();

// The picture both windows paint: the program's name on a blue ground, framed in navy.
void PaintSplashPicture(QPainter& painter, const QRect& area);

class TSplashWindow : public QWidget {
public:
    TSplashWindow();

protected:
    void paintEvent(QPaintEvent* event) override;
};

class TAboutBox : public QDialog {
public:
    explicit TAboutBox(QWidget* parent, const std::string& versionText = {});
    bool CreditsShown() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The first click or Esc takes the credits away, the next closes the box.
    void Dismiss();

    std::string Version_;
    QTextEdit* Credits_;
};
