// The control host with a small control model of the test's own: how property flags, saved form values, reflected
// messages and events are handled.
#include "tests/support/FakePlatform.h"

#include "platform/forms/ControlHost.h"
#include "platform/forms/CustomControl.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include <cstring>

namespace {

// One log for the whole process, because a window procedure is a plain function and has no test
// object to write into. It outlives each test, so whoever counts messages clears it first.
std::vector<std::pair<UINT, WPARAM>> &heard()
{
    static std::vector<std::pair<UINT, WPARAM>> messages;
    return messages;
}

// Logs a message before acting on it, so the log keeps the order of arrival, even when handling
// one message causes another. A reflected command fires event 0 and still goes on to the default
// handling; a double click fires event 1 and ends here with 0.
LRESULT probeProc(HCTL control, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    heard().emplace_back(message, wParam);
    const auto handle = reinterpret_cast<intptr_t>(control);
    if (message == CC_COMMAND)
        CallHost(HOST_FIRE_EVENT, handle, 0, 0, 0, 0);
    if (message == WM_LBUTTONDBLCLK) {
        CallHost(HOST_FIRE_EVENT, handle, 1, 0, 0, 0);
        return 0;
    }
    return CallHost(HOST_DEFAULT_PROC, handle, hwnd, message, static_cast<intptr_t>(wParam), lParam);
}

// The flags of an ordinary property here. Two entries depart from them: `fixed` has no PROP_STORE,
// and `unsaved` has no PROP_SAVE.
constexpr DWORD stored = PROP_STORE | PROP_READ | PROP_SAVE;

// The number after the flags is the property's byte offset in the instance data. The offsets 0, 2,
// 4, 8, 12 and 14 must not overlap, and a test reads the string handle straight from offset 4.
const PROPINFO notified { "Notified", stored | PROP_NOTIFY | PROP_TYPE_BOOL, 0, 0, nullptr, 0 };
const PROPINFO quiet { "Quiet", stored | PROP_TYPE_BOOL, 2, 0, nullptr, 0 };
const PROPINFO text { "Text", stored | PROP_NOTIFY | PROP_TYPE_STRING, 4, 0, nullptr, 0 };
const PROPINFO fixed { "Fixed", PROP_READ | PROP_TYPE_STRING, 8, 0, nullptr, 0 };
// Starts at 1 and accepts values up to 2. The names are laid end to end, each closed by its own
// zero, and the literal's final zero closes the list.
const PROPINFO mode { "Mode", stored | PROP_NOTIFY | PROP_TYPE_ENUM, 12, 1, "a\0b\0c\0", 2 };
const PROPINFO unsaved { "Unsaved", PROP_STORE | PROP_READ | PROP_TYPE_BOOL, 14, 0, nullptr, 0 };

// Standard entries are numbers dressed as pointers, counted down from 0xFFFF: entry 0 is 0xFFFF,
// entry 12 is 0xFFF3. They are not addresses and must not be dereferenced.
template<class Entry> Entry standard(unsigned n)
{
    return reinterpret_cast<Entry>(static_cast<uintptr_t>(0xFFFF - n));
}

// A property's place in this list is the index that CC_PROPERTY_CHANGED carries. The two standard
// entries take 0 and 1, so `notified` is 2 and `mode` is 6; an entry put in between shifts the
// indexes written in the tests. The null pointer ends the list.
const PPROPINFO properties[]
    = { standard<PPROPINFO>(0), standard<PPROPINFO>(12), &notified, &quiet, &text, &fixed, &mode, &unsaved, nullptr };
// The order gives the numbers that probeProc fires: 0 is expected to arrive as `clicked`, 1 as
// `doubleClicked`.
const PEVENTINFO events[] = { standard<PEVENTINFO>(0), standard<PEVENTINFO>(1), nullptr };
// The 16 is the size of the instance data and has to cover the last property, which starts at
// offset 14. BS_OWNERDRAW makes the underlying button ask its parent for drawing, which is what
// gives the host draw messages to reflect.
const MODEL probeModel {
    0x0200, MODEL_FOCUS, probeProc, 0,   WS_BORDER | BS_OWNERDRAW, 16, 0, "Probe", "ProbeButton", "Button", properties,
    events, 0,           0,         0xFF
};

// A platform, a host with the probe model registered and a visible form, built anew by each test
// that needs them.
struct Hosted {
    Hosted()
        : fakes(makeFakePlatform())
        , host(fakes.platform, HostMode::Run, QString())
    {
        // The log may still hold messages of the test before.
        heard().clear();
        host.registerModel(0, &probeModel);
        form.resize(200, 100);
        form.show();
        // A form that does not become active only gives a warning, and the test goes on.
        QApplication::setActiveWindow(&form);
        if (!QTest::qWaitForWindowActive(&form))
            qWarning("the form did not become active");
    }

    // The control's creation, the saved values and the new geometry all send messages, so a test
    // interested in later ones clears the log after this call.
    CustomControl *control(const FormData &saved = {})
    {
        CustomControl *made = host.createControl(QStringLiteral("ProbeButton"), &form, QStringLiteral("Probe1"), saved);
        made->widget()->setGeometry(10, 10, 60, 30);
        return made;
    }

    bool changeReported(int index) const
    {
        return std::find(heard().begin(), heard().end(), std::pair<UINT, WPARAM>(CC_PROPERTY_CHANGED, index))
            != heard().end();
    }

    // Members are destroyed in reverse order: the form goes while the host still exists, and the
    // host before the platform it was given.
    FakePlatform fakes;
    ControlHost host;
    QWidget form;
};

} // namespace

class ControlHostTest : public QObject {
    Q_OBJECT

private slots:
    // The index column repeats the property's place in `properties`, and `readBack` is what a read
    // gives after the attempt to set `value`.
    void flagsDecideWhatIsStoredReportedAndRead_data()
    {
        QTest::addColumn<QString>("property");
        QTest::addColumn<int>("index");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QVariant>("readBack");
        QTest::addColumn<bool>("reported");
        QTest::newRow("stored and reported")
            << QStringLiteral("Notified") << 2 << QVariant(true) << QVariant(true) << true;
        QTest::newRow("stored quietly") << QStringLiteral("Quiet") << 3 << QVariant(true) << QVariant(true) << false;
        QTest::newRow("host string") << QStringLiteral("Text") << 4 << QVariant(QStringLiteral("予定表"))
                                     << QVariant(QStringLiteral("予定表")) << true;
        // Without PROP_STORE the value is not taken: the property still reads as an empty string
        // and no change is reported.
        QTest::newRow("read only") << QStringLiteral("Fixed") << 5 << QVariant(QStringLiteral("x"))
                                   << QVariant(QString()) << false;
        QTest::newRow("enumeration") << QStringLiteral("Mode") << 6 << QVariant(2) << QVariant(2) << true;
        // 3 lies above the highest value 2, so the starting value 1 stays and nothing is reported.
        QTest::newRow("enumeration out of range") << QStringLiteral("Mode") << 6 << QVariant(3) << QVariant(1) << false;
    }

    void flagsDecideWhatIsStoredReportedAndRead()
    {
        QFETCH(QString, property);
        QFETCH(int, index);
        QFETCH(QVariant, value);
        QFETCH(QVariant, readBack);
        QFETCH(bool, reported);
        Hosted hosted;
        CustomControl *control = hosted.control();
        // Drops the messages of creation, so that a change found below can only come from the set
        // that follows.
        heard().clear();

        control->setPropertyValue(property, value);

        QCOMPARE(control->propertyValue(property), readBack);
        QCOMPARE(hosted.changeReported(index), reported);
    }

    void stringsLiveInTheInstanceDataAsHostStrings()
    {
        Hosted hosted;
        CustomControl *control = hosted.control();

        control->setPropertyValue(u"Text", QStringLiteral("abc"));
        HLSTR string = 0;
        // The instance data is raw bytes, so the handle is copied out of offset 4 instead of being
        // read through a cast pointer.
        std::memcpy(&string, static_cast<const char *>(control->instanceData()) + 4, sizeof string);
        QCOMPARE(QByteArray(hosted.host.stringText(string)), QByteArray("abc"));

        // An empty string is kept as handle 0, not as a handle to an empty text.
        control->setPropertyValue(u"Text", QString());
        std::memcpy(&string, static_cast<const char *>(control->instanceData()) + 4, sizeof string);
        QCOMPARE(string, HLSTR(0));
    }

    void savedValuesComeAfterTheWindowAndOnlyForSavedProperties()
    {
        // `Unsaved` is given a value on purpose: lacking PROP_SAVE, it must keep its false
        // although the saved data says true.
        Hosted hosted;
        CustomControl *control = hosted.control({ { QStringLiteral("Notified"), true },
                                                  { QStringLiteral("Unsaved"), true },
                                                  { QStringLiteral("Caption"), QStringLiteral("Go") } });

        QCOMPARE(control->propertyValue(u"Notified").toBool(), true);
        QCOMPARE(control->propertyValue(u"Unsaved").toBool(), false);
        QCOMPARE(control->propertyValue(u"Caption").toString(), QStringLiteral("Go"));
        // Gives the place of the first matching message in the log; both the message and its
        // wParam have to match.
        const auto position = [](UINT message, WPARAM wParam) {
            return std::find(heard().begin(), heard().end(), std::pair<UINT, WPARAM>(message, wParam))
                - heard().begin();
        };
        QVERIFY(position(WM_NCCREATE, 0) < position(WM_CREATE, 0));
        // 2 is the index of `Notified`: its saved value may reach the control only once the window
        // has been created.
        QVERIFY(position(WM_CREATE, 0) < position(CC_PROPERTY_CHANGED, 2));
    }

    void parentMessagesComeBackReflectedAndEventsReachTheProgram()
    {
        Hosted hosted;
        CustomControl *control = hosted.control();
        QSignalSpy clicks(control, &CustomControl::clicked);
        QSignalSpy doubleClicks(control, &CustomControl::doubleClicked);
        heard().clear();

        QTest::mouseClick(control->widget(), Qt::LeftButton);
        QTest::mouseDClick(control->widget(), Qt::LeftButton);

        QCOMPARE(clicks.count(), 1);
        QCOMPARE(doubleClicks.count(), 1);
        // The owner-draw requests go to the parent and come back to the control as CC_DRAWITEM.
        // Only a lower bound is checked, since the number of repaints is not fixed.
        QVERIFY(std::count_if(heard().begin(), heard().end(), [](const auto &m) { return m.first == CC_DRAWITEM; })
                >= 2);
        // The button's own notification, posted to itself, also arrives as the reflected command.
        PostMessage(control->window(), WM_COMMAND, 0, MAKELPARAM(control->window(), BN_CLICKED));
        // A posted message waits in the queue, so the check has to let the event loop run until
        // the second click arrives.
        QTRY_COMPARE(clicks.count(), 2);
    }
};

QTEST_MAIN(ControlHostTest)
#include "ControlHostTest.moc"
