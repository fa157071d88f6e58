// The pictures the document bar's buttons show for their files' types, and the
// colour box's swatches, drawn sharp at both device pixel ratios.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QPainter>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <fstream>

#include "model/color_manager.h"
#include "model/document.h"
#include "shell/button_bar.h"
#include "shell/color_box_delegate.h"
#include "shell/file_type_glyph.h"
#include "shell/toolbar_button_images.h"
#include "support/qt_application.h"
#include "support/temp_folder.h"

namespace {

// Brings the pixels into one format, because QImage's comparison also counts a differing format as
// a difference. The size is in logical units, so 16 at ratio 2 asks the icon for 32 x 32 pixels.
QImage ImageOf(const QIcon& icon, qreal ratio) {
    return icon.pixmap(QSize(kFileTypeGlyphSize, kFileTypeGlyphSize), ratio)
        .toImage()
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The icon theme for the length of a test, restored after it. The CI machine
// may have none at all, so every test that counts on our own pages takes the
// desktop's away.
class IconTheme {
public:
    // The initialiser list reads the old settings before the body overwrites them, so the
    // destructor has something to put back.
    explicit IconTheme(const QString& name)
        : Name_(QIcon::themeName()), Paths_(QIcon::themeSearchPaths()), Fallback_(QIcon::fallbackThemeName()) {
        // The offscreen platform looks in the program's resources only; a desktop looks in the data folders.
        QIcon::setThemeSearchPaths(name.isEmpty() ? QStringList()
                                                  : QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, "icons",
                                                                              QStandardPaths::LocateDirectory));
        // The fallback gets a made-up name too, or an icon missing from the chosen theme could
        // still be found through the desktop's fallback theme.
        QIcon::setFallbackThemeName("solvanta-no-theme");
        // An empty name would make Qt return to the platform's own theme, so the made-up name
        // stands for having none.
        QIcon::setThemeName(name.isEmpty() ? QString("solvanta-no-theme") : name);
    }
    // Runs also when a failed ASSERT leaves the test early. The icon theme settings belong to the
    // whole process, so later tests would otherwise inherit them.
    ~IconTheme() {
        QIcon::setThemeSearchPaths(Paths_);
        QIcon::setFallbackThemeName(Fallback_);
        QIcon::setThemeName(Name_);
    }

private:
    QString Name_;
    QStringList Paths_;
    QString Fallback_;
};

class DocumentBarGlyphTest : public ::testing::Test {
protected:
    // Icons and pixmaps need a running Qt application, so it is made sure of before a test body
    // starts.
    DocumentBarGlyphTest() { EnsureApplication(); }
    TTempFolder Files;
};

TEST_F(DocumentBarGlyphTest, RichAndPlainTextGetDifferentGlyphsWithOrWithoutAnIconTheme) {
    // A failed ASSERT in here leaves only the lambda, so the test still goes on to its next mode.
    const auto check = [](const char* mode) {
        const QIcon rich = FileTypeGlyph("/nowhere/x.rtf", false);
        const QIcon plain = FileTypeGlyph("/nowhere/y.txt", false);
        ASSERT_FALSE(rich.isNull()) << mode;
        ASSERT_FALSE(plain.isNull()) << mode;
        for (const qreal ratio : {1.0, 2.0}) {
            const QImage image = ImageOf(rich, ratio);
            EXPECT_FALSE(image.isNull()) << mode;
            EXPECT_NE(image, ImageOf(plain, ratio)) << mode << " at " << ratio;
        }
    };
    {
        // Where the desktop's theme is installed, its pictures are taken.
        const IconTheme desktop("Adwaita");
        // Where the theme is not installed this half is passed over. The inner scope restores the
        // settings before the second half replaces them again.
        if (QIcon::hasThemeIcon("text-x-generic")) {
            check("Adwaita");
            EXPECT_EQ(ImageOf(FileTypeGlyph("/nowhere/y.txt", false), 1.0),
                      ImageOf(QIcon::fromTheme("text-x-generic"), 1.0));
        }
    }
    // Has to be a named object: a temporary would restore the desktop's theme at the end of this
    // very statement.
    const IconTheme none("");
    check("no theme");
    // Our own pages come in both sizes, so neither ratio is a blurred copy of the other.
    const QIcon own = FileTypeGlyph("/nowhere/x.rtf", false);
    EXPECT_EQ(ImageOf(own, 1.0).size(), QSize(16, 16));
    EXPECT_EQ(ImageOf(own, 2.0).size(), QSize(32, 32));
}

TEST_F(DocumentBarGlyphTest, OwnPagesHaveSharpEdgesAtBothRatios) {
    // Pixel columns and the row to probe at each scale. The page's left line is one logical pixel
    // wide at column 2: at scale 1 it is column 2, with 1 outside and 3 inside; at scale 2 it
    // covers columns 4 and 5, with 3 outside and 6 inside.
    struct TCase {
        int Scale;
        int EdgeX, Outside, Inside, Row;
    };
    for (const TCase c : {TCase{1, 2, 1, 3, 10}, TCase{2, 4, 3, 6, 20}}) {
        const QImage page = OwnFileTypeImage("text/plain", c.Scale);
        ASSERT_EQ(page.width(), 16 * c.Scale);
        // Full alpha on the line and none right beside it: a page scaled up from the small one
        // would show half-transparent pixels here.
        EXPECT_EQ(qAlpha(page.pixel(c.EdgeX, c.Row)), 255) << c.Scale;
        EXPECT_LT(qGray(page.pixel(c.EdgeX, c.Row)), 60) << c.Scale;
        // Both pixels of the doubled line must be identical, so the line has no soft side.
        if (c.Scale == 2) EXPECT_EQ(page.pixel(c.EdgeX + 1, c.Row), page.pixel(c.EdgeX, c.Row));
        EXPECT_EQ(qAlpha(page.pixel(c.Outside, c.Row)), 0) << c.Scale;
        // qRgb yields an opaque colour, so this checks the alpha as well as the white.
        EXPECT_EQ(page.pixel(c.Inside, c.Row), qRgb(255, 255, 255)) << c.Scale;
    }
}

TEST_F(DocumentBarGlyphTest, AFileOnDiskIsJudgedByItsContentAndANewNameByItsExtension) {
    const std::string letter = Files.Path() + "/letter";
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the type is asked for. The name has no extension, which leaves the content as the only clue.
    std::ofstream(letter) << "{\\rtf1\\ansi Hello\\par}";
    EXPECT_EQ(FileTypeName(letter, true), "application/rtf");
    // With false the name alone decides, and "letter" says nothing about RTF.
    EXPECT_NE(FileTypeName(letter, false), "application/rtf");
    EXPECT_EQ(FileTypeName("Doc01.rtf", false), "application/rtf");
    EXPECT_EQ(FileTypeName("Doc01.txt", false), "text/plain");
}

TEST_F(DocumentBarGlyphTest, TheBankShowsItsCommandsPictureAndARenameChangesTheGlyph) {
    const IconTheme none("");
    TButtonBar bar(nullptr);
    const QIcon bankGlyph = ToolbarButtonIcon(3440, "Append");
    bar.SetBankGlyph(bankGlyph);
    TDocument bank(TDocumentMode::Hidden);
    // Both buttons get .rtf names, so it is this state that makes the first one show the bank's
    // picture instead of the rich text glyph.
    bank.DocState.Include(dsClippyBank);
    TDocument letter(TDocumentMode::Hidden);
    letter.DocState.Include(dsUntitled);
    bar.AddButton("Bank.rtf", "Bank.rtf", &bank, "Bank.rtf");
    bar.AddButton("Doc01.rtf", "Doc01.rtf", &letter, "Doc01.rtf");
    EXPECT_EQ(ImageOf(bar.GetButtons(0).Button->icon(), 1.0), ImageOf(bankGlyph, 1.0));
    EXPECT_EQ(ImageOf(bar.GetButtons(0).Button->icon(), 2.0), ImageOf(bankGlyph, 2.0));
    // Taken before the rename, as the image to compare the changed button with.
    const QImage rich = ImageOf(bar.GetButtons(1).Button->icon(), 1.0);
    EXPECT_EQ(rich, ImageOf(FileTypeGlyph("Doc01.rtf", false), 1.0));
    bar.RenameButton(1, "Doc01.txt", "/home/Doc01.txt", "/home/Doc01.txt");
    ASSERT_EQ(bar.Count(), 2);
    // A rename changes title, tooltip and picture in place; the button keeps its position and its
    // document.
    EXPECT_EQ(bar.GetButtons(1).Document, &letter);
    EXPECT_EQ(bar.GetButtons(1).Title, "Doc01.txt");
    EXPECT_EQ(bar.GetButtons(1).Button->toolTip(), "/home/Doc01.txt");
    EXPECT_NE(ImageOf(bar.GetButtons(1).Button->icon(), 1.0), rich);
    // Two buttons have the indexes 0 and 1, so 2 is the first one out of range.
    EXPECT_THROW(bar.RenameButton(2, "x", "x", "x"), std::exception);
}

// One item painted by the delegate into an image of `scale` times 120 x 20.
QImage PaintedItem(const QModelIndex& index, int scale, bool selected) {
    QImage image(120 * scale, 20 * scale, QImage::Format_ARGB32_Premultiplied);
    // Set before the painter is opened, so that painting goes on in logical units: the 120 x 20
    // rectangle below fills the image at either scale.
    image.setDevicePixelRatio(scale);
    // A new QImage holds undefined pixels, and the test compares places the delegate may leave
    // unpainted.
    image.fill(Qt::white);
    TColorBoxDelegate delegate;
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 120, 20);
    option.state = QStyle::State_Enabled | (selected ? QStyle::State_Selected : QStyle::State_None);
    option.palette = QApplication::palette();
    option.font = QApplication::font();
    QPainter painter(&image);
    delegate.paint(&painter, option, index);
    return image;
}

TEST_F(DocumentBarGlyphTest, TheColourDelegatePaintsAFramedSwatchOfTheItemsColour) {
    QStandardItemModel model;
    // The model takes ownership of the item when the row is appended.
    auto* item = new QStandardItem("Blue");
    item->setData(QColor(0, 0, 255), kSwatchColorRole);
    model.appendRow(item);
    const QModelIndex index = model.index(0, 0);
    // The swatch is 18 high at (2, 1): its frame, its inside and the free room after the name.
    for (const int scale : {1, 2}) {
        const QImage plain = PaintedItem(index, scale, false);
        EXPECT_EQ(plain.pixelColor(2 * scale, 10 * scale), QColor(32, 32, 32)) << scale;
        EXPECT_EQ(plain.pixelColor(3 * scale, 10 * scale), QColor(0, 0, 255)) << scale;
        EXPECT_EQ(plain.pixelColor(11 * scale, 10 * scale), QColor(0, 0, 255)) << scale;
        // The last pixel of the frame, right before the inside: column 2 at scale 1 and column 5
        // at scale 2. A stretched swatch would mix the frame and the blue here.
        EXPECT_EQ(plain.pixelColor(3 * scale - 1, 10 * scale), QColor(32, 32, 32)) << "no blur at " << scale;
        const QImage chosen = PaintedItem(index, scale, true);
        EXPECT_EQ(chosen.pixelColor(3 * scale, 10 * scale), QColor(0, 0, 255)) << scale;
        // Column 115 of 120 lies past the short name, so only the row's background shows there.
        // The swatch keeps its own colour in a selected row.
        EXPECT_EQ(chosen.pixelColor(115 * scale, 10 * scale), QApplication::palette().color(QPalette::Highlight))
            << scale;
        EXPECT_NE(plain.pixelColor(115 * scale, 10 * scale), chosen.pixelColor(115 * scale, 10 * scale));
    }
}

}  // namespace
