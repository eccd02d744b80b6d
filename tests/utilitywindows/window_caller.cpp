/*
 * Drives the module's windows through the exported proxy inside the test's own process and
 * collects what they answer. A plain request goes through show, which finds the window among the
 * application's top-level widgets and keeps it in m_window; its result comes later, through the
 * callback registered in the constructor, and waits in m_results for takeResult. A modal request
 * hands its answer straight back and touches neither member. The free functions press buttons by
 * their text and read back the last recorded command.
 */
#include "utilitywindows/window_caller.h"

#include "widgetservice/widget_logic.h"

#include <QApplication>
#include <QTimer>

using namespace KNuvCloudWidgetsGlobalDef;

namespace {

QWidget *shownWindow()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        // Hidden windows are skipped, so one that was closed but not yet destroyed is not taken
        // for the new one.
        if (window->isVisible() && dynamic_cast<KNuvCloudWidgetLogic *>(window))
            return window;
    }
    return nullptr;
}

ShowWidgetArg request(int type, const QJsonObject &args, const QJsonObject &ext)
{
    ShowWidgetArg arg;
    arg.widgetType = WidgetTypeDef::Type(type);
    arg.widgetArgs = args;
    arg.extMap = ext.toVariantMap();
    return arg;
}

} // namespace

WindowCaller::WindowCaller()
    : m_proxy(CreateNuvCloudWidgetsProxy({}))
{
    m_proxy->registerHandleWidgetCloseResultFunc(
        [this](auto, const QString &, const QJsonObject &, const QJsonObject &result) {
            m_results << result;
        });
}

WindowCaller::~WindowCaller()
{
    // m_window turns null by itself once the window is destroyed, so a window that is already gone
    // is not closed again.
    if (m_window)
        m_window->close();
    // Runs while the proxy and m_results still exist, as members are destroyed only after this
    // body; a late result still has a list to go to.
    processPendingEvents();
}

QPointer<QWidget> WindowCaller::show(int type, const QJsonObject &args, const QJsonObject &ext)
{
    m_proxy->showWidget(nullptr, WidgetProcessMode_InProcess, request(type, args, ext));
    m_window = shownWindow();
    // A failed expectation does not stop the test, so the caller may get a null pointer back.
    EXPECT_TRUE(m_window && QTest::qWaitForWindowExposed(m_window, 30000));
    return m_window;
}

QJsonObject WindowCaller::showModally(int type, const QJsonObject &ext,
                                      const std::function<void(QWidget *)> &act)
{
    ShowWidgetArg arg = request(type, {}, ext);
    arg.widgetModality = Modality_Modal;
    // Has to be queued before showWidget, which returns only with the answer; the timer fires in
    // the event loop that runs meanwhile.
    QTimer::singleShot(0, [&] { act(shownWindow()); });
    const int resultsBefore = m_results.size();
    const QJsonObject answer =
        json(m_proxy->showWidget(nullptr, WidgetProcessMode_InProcess, arg).toUtf8());
    EXPECT_EQ(m_results.size(), resultsBefore) << "a modal request is answered by its call alone";
    return answer;
}

QJsonObject WindowCaller::takeResult()
{
    EXPECT_TRUE(waitUntil([this] { return !m_window && !m_results.isEmpty(); }));
    EXPECT_EQ(m_results.size(), 1);
    // Leaves the list empty, so the next call counts from zero; value(0) gives an empty object if
    // nothing came.
    return std::exchange(m_results, {}).value(0);
}

QAbstractButton *visibleButton(const QWidget *window, const QString &text)
{
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
        if (button->isVisible() && button->text() == text)
            return button;
    }
    return nullptr;
}

bool clickButton(const QWidget *window, const QString &text)
{
    if (!waitUntil([&] { return visibleButton(window, text); }))
        return false;
    QTest::mouseClick(visibleButton(window, text), Qt::LeftButton);
    return true;
}

QStringList lastCommand()
{
    const QList<QJsonObject> commands = pelo::profile::records("commands");
    // Without any record the index is -1, for which value returns an empty object, and the list
    // comes out empty.
    return commands.value(commands.size() - 1).value("arguments").toVariant().toStringList();
}
