#include "e2e/share_dialog.h"

#include <ozmlite/widgets/lite_skin.h>
#include <pelo/kcc.h>
#include <pelo/profile.h>

#include <QApplication>
#include <QImage>
#include <QJsonArray>
#include <QLineEdit>
#include <QPointer>

namespace {

using ShareDialogReuse = ShareDialogTest;

// All that a user or a caller can tell of a page and its controls, in the order of the window's
// focus chain where they stand in it.
QStringList describe(QWidget *page)
{
    QHash<const QWidget *, int> focusOrder;
    int order = 0;
    for (QWidget *widget = page->window()->nextInFocusChain(); widget != page->window();
         widget = widget->nextInFocusChain()) {
        focusOrder.insert(widget, order++);
    }

    QStringList lines;
    QList<QWidget *> widgets{page};
    widgets += page->findChildren<QWidget *>();
    for (QWidget *widget : qAsConst(widgets)) {
        const QRect geometry(widget->mapTo(page, QPoint()), widget->size());
        QStringList fields{widget->metaObject()->className(),
                           widget->objectName(),
                           widget->isVisibleTo(page) ? "shown" : "hidden",
                           widget->isEnabled() ? "enabled" : "disabled",
                           QString("%1,%2 %3x%4")
                               .arg(geometry.x())
                               .arg(geometry.y())
                               .arg(geometry.width())
                               .arg(geometry.height()),
                           widget->property("text").toString(),
                           widget->toolTip(),
                           widget->accessibleName(),
                           widget->font().key(),
                           widget->palette().color(QPalette::WindowText).name(),
                           widget->palette().color(QPalette::Window).name(),
                           widget->palette().color(QPalette::ButtonText).name(),
                           QString::number(widget->focusPolicy()),
                           QString::number(focusOrder.value(widget, -1))};
        for (const QByteArray &name : widget->dynamicPropertyNames())
            fields << name + '=' + widget->property(name).toString();
        lines << fields.join(" | ");
    }
    return lines;
}

struct Shown
{
    QPointer<QWidget> page;
    QStringList description;
    QImage image;
};

// The page built ahead after a close: a child of the window that is no page of it yet.
QWidget *builtAhead(QWidget *window)
{
    for (QWidget *page :
         window->findChildren<QWidget *>("Page_OpenShare", Qt::FindDirectChildrenOnly))
        return page;
    return nullptr;
}

class ReuseAfterChange : public ShareDialogReuse
{
public:
    // Of the requests from now on.
    QString source = "startpage";

protected:
    Shown openAndSettle(const QString &id, const QString &name)
    {
        QVariantMap request = cloudRequest(id, name);
        request.insert("opSource", source);
        open(request);
        Shown shown;
        if (!waitUntil([this] { return shareSwitch(); }))
            return shown;
        processPendingEvents();
        shown.page = page("Page_OpenShare");
        // Whatever the service still answers has come in once the page stays as it is.
        QStringList last;
        EXPECT_TRUE(waitUntil([&] {
            const QStringList now = describe(shown.page);
            return std::exchange(last, now) == now;
        }));
        shown.description = last;
        shown.image = shown.page->grab().toImage();
        return shown;
    }

    void closeAndWait()
    {
        window->close();
        processPendingEvents();
        processPendingEvents();
    }

    // Whatever else stands, a change to the environment leaves the next request a fresh page.
    void dropWhatIsBuiltAhead()
    {
        static int changes = 0;
        qputenv("NUV_TEST_REUSE", QByteArray::number(++changes));
    }

    QStringList droppedLines() const
    {
        QStringList lines;
        for (const QJsonObject &line : pelo::profile::records("log")) {
            if (line["text"].toString().contains("built ahead is dropped"))
                lines << line["text"].toString();
        }
        return lines;
    }
};

// A change between a close and the next request, what its request is, and what the window tells
// of the page built ahead for it.
struct Change
{
    const char *name;
    std::function<void(ReuseAfterChange &, QWidget *window)> make;
    QString fileName;
    QString droppedFor;
};

// The page that a request shows after a close is the one that it would have built itself, whatever
// changed meanwhile: a page built ahead serves it only while all that such a page is built from
// stands as it did.
TEST_F(ReuseAfterChange, PageOfTheNextRequestIsTheOneItWouldBuildWhateverChangedAfterTheClose)
{
    const QFont font = QApplication::font();
    const QLocale locale;
    const Change changes[] = {
        {"nothing", [](auto &, auto *) {}, "plan.docx", {}},
        {"another document", [](auto &, auto *) {}, "budget.xlsx", "request"},
        {"another source", [](auto &test, auto *) { test.source = "corvane"; }, "plan.docx",
         "share source"},
        {"an entry hidden",
         [](auto &, auto *) {
             configureHost("application/hiddenEntries", QJsonArray{"entry/share/exportPdf"});
         },
         "plan.docx", "configuration"},
        {"the settings store", [](auto &, auto *) { pelo::kcc::flushWrite("reuseTest", 1); },
         "plan.docx", "settings store"},
        {"the environment", [](auto &, auto *) { qputenv("NUV_TEST_REUSE_OTHER", "1"); },
         "plan.docx", "environment"},
        {"the skin",
         [](auto &, auto *) {
             configureHost("skin", "dark");
             ASSERT_TRUE(
                 waitUntil([] { return KLiteSkin::instance()->getSkinInfo().name == "dark"; }));
         },
         "plan.docx", "skin"},
        {"nothing, in the dark skin", [](auto &, auto *) {}, "plan.docx", {}},
        {"the font",
         [font](auto &, auto *) {
             QFont larger = font;
             larger.setPixelSize(19);
             QApplication::setFont(larger);
         },
         "plan.docx", "font"},
        {"the language", [](auto &, auto *) { QLocale::setDefault(QLocale::German); }, "plan.docx",
         "language"},
        {"a control added to the window",
         [](auto &, QWidget *window) { (new QLineEdit(window))->hide(); }, "plan.docx",
         "focus order"},
    };

    // What builds the first page ahead.
    Shown first = openAndSettle("1001", "plan.docx");
    ASSERT_TRUE(first.page);
    closeAndWait();

    int fileIds = 1001;
    for (const Change &change : changes) {
        SCOPED_TRACE(change.name);
        const QPointer<QWidget> ahead = builtAhead(window);
        ASSERT_TRUE(ahead) << "no page was built ahead";
        const int droppedBefore = droppedLines().size();
        change.make(*this, window);

        const QString id = QString::number(++fileIds);
        const Shown shown = openAndSettle(id, change.fileName);
        ASSERT_TRUE(shown.page);
        const QStringList dropped = droppedLines().mid(droppedBefore);
        if (change.droppedFor.isEmpty()) {
            EXPECT_EQ(shown.page, ahead);
            EXPECT_TRUE(dropped.isEmpty()) << dropped.join('\n').toStdString();
        } else {
            EXPECT_NE(shown.page, ahead);
            EXPECT_EQ(dropped.size(), 1);
            EXPECT_TRUE(dropped.value(0).contains(change.droppedFor))
                << dropped.join('\n').toStdString();
        }
        closeAndWait();

        dropWhatIsBuiltAhead();
        const Shown fresh = openAndSettle(QString::number(++fileIds), change.fileName);
        ASSERT_TRUE(fresh.page);
        EXPECT_NE(fresh.page, builtAhead(window));
        EXPECT_EQ(shown.description, fresh.description);
        EXPECT_TRUE(shown.image == fresh.image);
        closeAndWait();
    }
    QApplication::setFont(font);
    QLocale::setDefault(locale);
}

// A page built ahead serves the first page of the next request only: one that shows another page
// leaves none behind, and says so.
TEST_F(ReuseAfterChange, RequestForAnotherPageDropsThePageBuiltAhead)
{
    ASSERT_TRUE(openAndSettle("1001", "plan.docx").page);
    closeAndWait();
    ASSERT_TRUE(builtAhead(window));

    QVariantMap request = localRequest("plan.docx");
    request.insert({{"pageType", "Page_SendPhysicalFile"}, {"fileName", request["localPath"]}});
    open(request);
    ASSERT_TRUE(waitUntil([this] { return page("Page_SendPhysicalFile"); }));
    processPendingEvents();
    EXPECT_FALSE(builtAhead(window));
    EXPECT_TRUE(window->findChildren<QWidget *>("Page_OpenShare").isEmpty());
    const QStringList dropped = droppedLines();
    ASSERT_EQ(dropped.size(), 1);
    EXPECT_TRUE(dropped[0].contains("the request asked for another page"))
        << dropped[0].toStdString();
}

} // namespace
