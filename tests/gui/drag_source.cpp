// A window that starts a drag of the files named on its command line when pressed: the drop
// source of tests/gui/insert_file.sh, built by it with the toolkit's compiler flags.
#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QWidget>

class TDragSource : public QWidget {
public:
    explicit TDragSource(QList<QUrl> urls) : Urls_(std::move(urls)) { setWindowTitle("Drag source"); }

protected:
    void mousePressEvent(QMouseEvent*) override {
        auto* data = new QMimeData;
        data->setUrls(Urls_);
        auto* drag = new QDrag(this);
        drag->setMimeData(data);
        drag->exec(Qt::CopyAction);
    }

private:
    QList<QUrl> Urls_;
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QList<QUrl> urls;
    for (int i = 1; i < argc; ++i) urls << QUrl::fromLocalFile(QString::fromLocal8Bit(argv[i]));
    TDragSource source(urls);
    source.setGeometry(0, 0, 160, 120);
    source.show();
    return app.exec();
}
