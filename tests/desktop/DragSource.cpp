// A window that drags files as a file manager does: a press of the left button in it starts a drag and drop of the
// files named on the command line, offered as file URLs over XDND. It ends when the drag ends: exit code 0 once the
// target has taken the files and finished the drop, 1 when no one took them.
//
//     tavisu_drag_source LEFT TOP FILE...
#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QWidget>

namespace {

class DragSource : public QWidget {
public:
    explicit DragSource(const QList<QUrl> &files)
        : m_files(files)
    {
        setWindowTitle(QStringLiteral("drag source"));
    }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        auto *data = new QMimeData;
        data->setUrls(m_files);
        // Over XDND the drag returns once the drop is sent; the target asks for the files after that, and Qt
        // answers from the drag object until the target says it has finished, when Qt deletes it. So the drag
        // lives on the heap, and the program ends only then.
        auto *drag = new QDrag(this);
        drag->setMimeData(data);
        const Qt::DropAction action = drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
        if (action == Qt::IgnoreAction) {
            QApplication::exit(1);
            return;
        }
        connect(drag, &QObject::destroyed, qApp, [] { QApplication::exit(0); });
    }

private:
    QList<QUrl> m_files;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() < 4)
        return 2;
    QList<QUrl> files;
    for (const QString &file : arguments.mid(3))
        files << QUrl::fromLocalFile(file);
    DragSource window(files);
    window.setGeometry(arguments.at(1).toInt(), arguments.at(2).toInt(), 160, 120);
    window.show();
    return QApplication::exec();
}
