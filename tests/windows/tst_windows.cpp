// The program on Windows itself, as the system shows it: the executable's manifest and icon, the
// window's frame and caption, the calculator from the system folder and the program's own where
// that one cannot start, the photograph's border in the title-bar colour, and the Russian texts
// in Arial with every glyph.
#include "../find_control.h"
#include "calculator/calculator_window.h"
#include "calculator/start_calculator.h"
#include "mainUnit.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QLabel>
#include <QRawFont>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <qt_windows.h>

using namespace Qt::StringLiterals;

namespace {

// The comparison with the window's title is exact, so the two leading spaces and the double space
// before the bracket count.
const QString Caption =
    u"  Регулирование силы тока реостатом  (виртуальная лабораторная работа по физике)"_s;

QWidget* child(const TForm1& form, const char* name) {
    return findControl(form, QLatin1String(name));
}

// The built program, opened for its resources only.
class ProgramResources {
public:
    // These flags map the file without running its entry point or loading the libraries it
    // imports, so the program does not start inside the test. On failure the handle is null, which
    // isOpen() reports.
    ProgramResources()
        : module(LoadLibraryExW(reinterpret_cast<LPCWSTR>(QStringLiteral(RHEOSTAT_PROGRAM).utf16()),
                                nullptr,
                                LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE)) {}
    ~ProgramResources() {
        if (module)
            FreeLibrary(module);
    }
    // A copy would hold the same handle, and the two destructors would free one load twice.
    ProgramResources(const ProgramResources&) = delete;
    ProgramResources& operator=(const ProgramResources&) = delete;

    // To be checked before any resource is read: given a null module, the Windows resource
    // functions search the running process's executable, which here is the test itself.
    bool isOpen() const { return module != nullptr; }

    // Resource 1 of type RT_MANIFEST is where Windows looks for an executable's manifest. The
    // bytes are copied, so the result outlives the module. Without a manifest the array is empty,
    // yields no identities and fails the caller's comparison.
    QByteArray manifest() const {
        const HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(1), RT_MANIFEST);
        if (!found)
            return {};
        // LockResource() gives a pointer into the mapped file; there is nothing to unlock or free.
        const auto* data = static_cast<const char*>(LockResource(LoadResource(module, found)));
        return QByteArray(data, static_cast<int>(SizeofResource(module, found)));
    }

    // The image of the first icon group at the given size: the one Explorer and the taskbar show.
    QImage mainIcon(int size) const {
        LPWSTR first = nullptr;
        // The callback stops the enumeration itself, which makes this call return FALSE even when
        // a name was found. So the result is ignored and "first" tells: it stays null if there is
        // no icon group.
        EnumResourceNamesW(module, RT_GROUP_ICON, &takeFirstName,
                           reinterpret_cast<LONG_PTR>(&first));
        if (!first)
            return {};
        // Without LR_SHARED the icon belongs to the caller, hence the DestroyIcon() below.
        const auto icon = static_cast<HICON>(LoadImageW(module, first, IMAGE_ICON, size, size, 0));
        // Only a string name was allocated by takeFirstName(); an integer id is packed into the
        // pointer itself and must not be deleted.
        if (!IS_INTRESOURCE(first))
            delete[] first;
        if (!icon)
            return {};
        const QImage image = QImage::fromHICON(icon);
        DestroyIcon(icon);
        return image;
    }

private:
    // The last argument carries the address of mainIcon()'s local pointer. A string name is valid
    // only during the callback, so it is copied, and mainIcon() then owns the copy.
    static BOOL CALLBACK takeFirstName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR first) {
        auto* out = reinterpret_cast<LPWSTR*>(first);
        if (IS_INTRESOURCE(name)) {
            *out = name;
        } else {
            // One more for the terminating zero: a name of 4 characters takes 5.
            const size_t length = wcslen(name) + 1;
            *out = new wchar_t[length];
            wcscpy_s(*out, length, name);
        }
        // FALSE ends the enumeration, so the first name is the one kept.
        return FALSE;
    }

    HMODULE module;
};

// On success the returned length leaves out the terminating zero, so it is the exact number of
// characters to convert. Callers add the backslash before a file name.
QString systemFolder() {
    wchar_t folder[MAX_PATH];
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    return QString::fromWCharArray(folder, static_cast<int>(length));
}

// A COLORREF keeps red in its lowest byte, the reverse of Qt's QRgb: RGB(160, 30, 40) is
// 0x00281EA0. Taking the number over directly would swap red and blue.
QColor fromColorRef(COLORREF colour) {
    return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

// A file that does not exist yet gives an empty list, so a test can poll before the first line is
// written. The empty part after the last newline is dropped: "a\nb\n" counts as 2 lines.
QStringList linesOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

// Each test function and data row gets its own form, but some tests also change state outside it:
// the environment, the current folder, the calculator's path and the system colours. Such a change
// has to be undone before the next test runs.
class TestWindows : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void executableAsksForCommonControls6();
    void executableIconIsTheWindowIcon();
    void clientAreaCaptionAndBorder();
    void calculatorFromTheSystemFolderOncePerPress();
    void ownCalculatorWhereTheSystemsCannotStart();
    void photographBorderInTheActiveTitleBarColour_data();
    void photographBorderInTheActiveTitleBarColour();
    void russianTextsInArialWithEveryGlyph();

private:
    std::unique_ptr<TForm1> form;
};

// The form is built but not shown; a test that needs it on screen shows it after its own
// preparations.
void TestWindows::init() {
    form = std::make_unique<TForm1>();
}

void TestWindows::cleanup() {
    form.reset();
}

void TestWindows::executableAsksForCommonControls6() {
    const ProgramResources program;
    QVERIFY2(program.isOpen(), RHEOSTAT_PROGRAM);
    QXmlStreamReader manifest(program.manifest());
    QStringList identities;
    while (!manifest.atEnd()) {
        if (manifest.readNext() != QXmlStreamReader::StartElement ||
            manifest.name() != "assemblyIdentity"_L1)
            continue;
        const QXmlStreamAttributes a = manifest.attributes();
        QStringList identity;
        // A missing attribute gives an empty string but still takes its place in the join. The
        // program's own identity has no language, which is why its expected text ends with a space
        // after the "*".
        for (const char* field : {"type", "name", "version", "processorArchitecture", "language"})
            identity << a.value(QLatin1String(field)).toString();
        identities << identity.join(u' ');
    }
    // Malformed XML also ends the loop, so the error is checked first; otherwise it would show
    // only as a puzzling difference in the list.
    QVERIFY2(!manifest.hasError(), qPrintable(manifest.errorString()));
    QCOMPARE(identities, QStringList({u"win32 PhysLab.Rheostat 1.0.0.0 * "_s,
                                      u"win32 Microsoft.Windows.Common-Controls 6.0.0.0 * *"_s}));
}

void TestWindows::executableIconIsTheWindowIcon() {
    const ProgramResources program;
    QVERIFY2(program.isOpen(), RHEOSTAT_PROGRAM);
    const QImage icon = program.mainIcon(48);
    // A missing icon comes back as a null image and fails here by its size, before any pixels are
    // compared.
    QCOMPARE(icon.size(), QSize(48, 48));
    const QImage window = form->windowIcon().pixmap(48, 48).toImage();
    // QImage treats pictures of different formats as unequal even if they look the same, so both
    // are brought to one format.
    QCOMPARE(icon.convertToFormat(QImage::Format_ARGB32),
             window.convertToFormat(QImage::Format_ARGB32));
}

void TestWindows::clientAreaCaptionAndBorder() {
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    const auto window = reinterpret_cast<HWND>(form->winId());

    RECT client{};
    QVERIFY(GetClientRect(window, &client));
    // The client area leaves out the title bar and the frame, so this size does not depend on the
    // system's border widths.
    QCOMPARE(QSize(client.right - client.left, client.bottom - client.top), QSize(992, 669));

    wchar_t caption[256];
    const int length = GetWindowTextW(window, caption, 256);
    QCOMPARE(QString::fromWCharArray(caption, length), Caption);

    const LONG style = GetWindowLongW(window, GWL_STYLE);
    // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME together. A plain non-zero test would also
    // pass for a window that has only a border.
    QVERIFY((style & WS_CAPTION) == WS_CAPTION);
    QVERIFY(style & WS_SYSMENU);
    QVERIFY(style & WS_MINIMIZEBOX);
    QVERIFY2(!(style & WS_MAXIMIZEBOX), "no maximise button");
    QVERIFY2(!(style & WS_THICKFRAME), "no sizing border");

    // Dragging an edge could not change it either: the smallest and largest sizes are one.
    MINMAXINFO limits{};
    // Asks the window the same question the system asks before a size change; SendMessageW()
    // returns once the window has answered into the structure.
    SendMessageW(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    QCOMPARE(QSize(limits.ptMinTrackSize.x, limits.ptMinTrackSize.y),
             QSize(limits.ptMaxTrackSize.x, limits.ptMaxTrackSize.y));
}

void TestWindows::calculatorFromTheSystemFolderOncePerPress() {
    const QString calculator = systemFolder() + u"\\calc.exe"_s;
    QVERIFY2(QFile::exists(calculator), "the test prefix has a stand-in calc.exe");

    // A calc.exe in the current folder, where a bare name would also be looked for.
    QTemporaryDir here;
    QVERIFY(here.isValid());
    const QString decoy = QDir::toNativeSeparators(here.filePath(u"calc.exe"_s));
    QVERIFY(QFile::copy(calculator, decoy));
    const QString log = QDir::toNativeSeparators(here.filePath(u"starts.log"_s));
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(here.path()));
    // Must be set before the presses, because a started process receives its copy of the
    // environment at its start.
    qputenv("RHEOSTAT_CALCULATOR_LOG", log.toUtf8());

    form->show();
    QWidget* button = child(*form, "Button3");
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::mouseClick(button, Qt::LeftButton);

    // The calculators run as separate processes and write in their own time, so the log is polled
    // until both lines are there.
    QTRY_COMPARE(linesOf(log).size(), 2);
    QTest::qWait(1000); // no third start comes late
    qunsetenv("RHEOSTAT_CALCULATOR_LOG");
    // Windows does not remove a folder that is a process's current one, so this has to come before
    // "here" is destroyed and deletes its folder.
    QDir::setCurrent(previous);
    // Windows paths ignore case, and the system may report the same folder spelt differently, so
    // both sides are lowered.
    for (const QString& started : linesOf(log))
        QCOMPARE(started.toLower(), calculator.toLower());
    QVERIFY(!form->findChild<CalculatorWindow*>()); // the program's own is for where none starts
}

// A calc.exe that is not there, as on a Windows without one (Wine has none of its own), or where
// a policy blocks it: the program's own calculator opens, one window however often it is pressed.
void TestWindows::ownCalculatorWhereTheSystemsCannotStart() {
    QTemporaryDir here;
    QVERIFY(here.isValid());
    // The temporary folder is new and empty, so this path names no file and the start fails.
    setSystemCalculatorForTests(QDir::toNativeSeparators(here.filePath(u"calc.exe"_s)));
    // The guard also runs when a failed QVERIFY returns early, so the path does not stay set for
    // later tests.
    const auto restore = qScopeGuard([] { setSystemCalculatorForTests({}); });

    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QWidget* button = child(*form, "Button3");
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::mouseClick(button, Qt::LeftButton);

    // Only descendants of the form are searched, so the calculator has to be parented to it. The
    // count is compared before first() is used, which needs a list that is not empty.
    const QList<CalculatorWindow*> calculators = form->findChildren<CalculatorWindow*>();
    QCOMPARE(calculators.size(), 1);
    QVERIFY(QTest::qWaitForWindowExposed(calculators.first()));
    const auto window = reinterpret_cast<HWND>(calculators.first()->winId());
    // Asks Windows rather than Qt whether the window is visible.
    QVERIFY(IsWindowVisible(window));
    wchar_t caption[64];
    const int length = GetWindowTextW(window, caption, 64);
    QCOMPARE(QString::fromWCharArray(caption, length), u"Калькулятор"_s);
}

void TestWindows::photographBorderInTheActiveTitleBarColour_data() {
    QTest::addColumn<QColor>("titleBar");
    // An invalid colour marks the row that leaves the system's setting alone.
    QTest::newRow("the system's own") << QColor();
    QTest::newRow("a dark red chosen in the settings") << QColor(160, 30, 40);
}

// The title page's frame, drawn by a window made after the system's colour was set.
void TestWindows::photographBorderInTheActiveTitleBarColour() {
    QFETCH(QColor, titleBar);
    const COLORREF original = GetSysColor(COLOR_ACTIVECAPTION);
    // SetSysColors() changes the colour for the whole session, other programs included, so the
    // original is read first and put back on every way out.
    const auto restore = qScopeGuard([&] {
        const int element = COLOR_ACTIVECAPTION;
        SetSysColors(1, &element, &original);
    });
    if (titleBar.isValid()) {
        const int element = COLOR_ACTIVECAPTION;
        const COLORREF chosen = RGB(titleBar.red(), titleBar.green(), titleBar.blue());
        QVERIFY(SetSysColors(1, &element, &chosen));
    }
    // Read back from the system, so both rows compare with the colour really in force.
    const QColor expected = fromColorRef(GetSysColor(COLOR_ACTIVECAPTION));
    if (titleBar.isValid())
        QCOMPARE(expected, titleBar);

    // The form from init() was made before the colour changed, so it is replaced by one made
    // afterwards.
    form = std::make_unique<TForm1>();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    const QImage frame = child(*form, "GroupBox2")->grab().toImage();
    // The four corners and the middle of each side, in GroupBox2's own coordinates: x from 80 to
    // 344, y from 8 to 208. An outline that is shifted or lacks a side misses at least one of
    // them.
    for (const QPoint outline :
         {QPoint(80, 8), QPoint(344, 8), QPoint(80, 208), QPoint(344, 208), QPoint(80, 100),
          QPoint(344, 100), QPoint(200, 8), QPoint(200, 208)})
        QCOMPARE(frame.pixelColor(outline), expected);
    QCOMPARE(frame.pixelColor(82, 100), QColor(Qt::white)); // the white margin inside
}

void TestWindows::russianTextsInArialWithEveryGlyph() {
    form->show();
    int texts = 0;
    // The search is recursive and includes hidden widgets, so the pages need not be opened one by
    // one.
    for (QWidget* widget : form->findChildren<QWidget*>()) {
        QString text;
        if (auto* label = qobject_cast<QLabel*>(widget))
            text = label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            text = button->text();
        if (text.isEmpty())
            continue;
        ++texts;
        // This is only the family asked for. The raw font below is the face actually loaded, where
        // Liberation Sans is accepted in Arial's place.
        QCOMPARE(widget->font().family(), u"Arial"_s);
        const QRawFont face = QRawFont::fromFont(widget->font(), QFontDatabase::Cyrillic);
        QVERIFY2(face.familyName() == "Arial"_L1 || face.familyName() == "Liberation Sans"_L1,
                 qPrintable(widget->objectName() + u": "_s + face.familyName()));
        // Spaces and line breaks are skipped, as a font need not have a glyph for them.
        for (const QChar c : text)
            if (!c.isSpace())
                QVERIFY2(face.supportsCharacter(c),
                         qPrintable(widget->objectName() + u": no glyph for "_s + c));
    }
    QVERIFY(texts > 10); // the bar's buttons and the pages' labels were all looked at
}

QTEST_MAIN(TestWindows)
#include "tst_windows.moc"
