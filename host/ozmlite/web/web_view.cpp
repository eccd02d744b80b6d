#include "ozmlite/web/web_view.h"

#include "ozmlite/web/page_bridge.h"
#include "ozmlite/web/web_page.h"
#include "ozmlite/web/web_profile.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace {

// 0 for a key that has no code here.
int windowsKeyCode(int qtKey)
{
    constexpr int f1Code = 0x70;
    static const QHash<int, int> codes = {
        {Qt::Key_Backspace, 0x08}, {Qt::Key_Tab, 0x09},    {Qt::Key_Backtab, 0x09},
        {Qt::Key_Return, 0x0d},    {Qt::Key_Enter, 0x0d},  {Qt::Key_Shift, 0x10},
        {Qt::Key_Control, 0x11},   {Qt::Key_Alt, 0x12},    {Qt::Key_Escape, 0x1b},
        {Qt::Key_Space, 0x20},     {Qt::Key_PageUp, 0x21}, {Qt::Key_PageDown, 0x22},
        {Qt::Key_End, 0x23},       {Qt::Key_Home, 0x24},   {Qt::Key_Left, 0x25},
        {Qt::Key_Up, 0x26},        {Qt::Key_Right, 0x27},  {Qt::Key_Down, 0x28},
        {Qt::Key_Insert, 0x2d},    {Qt::Key_Delete, 0x2e},
    };
    if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z))
        return qtKey;
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return f1Code + qtKey - Qt::Key_F1;
    return codes.value(qtKey);
}

// When Tab leaves the page's last control, the engine passes the focus on to the next control of
// the window. Where there is none, the focus comes round to the page again, and the engine would
// leave it on the document, a stop that shows nothing: the page is entered afresh instead, at its
// first control, or at its last going back.
class EngineView : public QWebEngineView
{
public:
    using QWebEngineView::QWebEngineView;

protected:
    bool focusNextPrevChild(bool next) override
    {
        QPointer<QWidget> input = focusProxy() ? focusProxy() : this;
        const bool moved = QWebEngineView::focusNextPrevChild(next);
        if (QApplication::focusWidget() != input)
            return moved;
        // Once the engine is done with the key that left the page.
        QMetaObject::invokeMethod(
            this,
            [input, next] {
                if (!input || !input->hasFocus())
                    return;
                input->clearFocus();
                input->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            },
            Qt::QueuedConnection);
        return true;
    }
};

} // namespace

KxWebView::KxWebView(QWidget *parent)
    : QWidget(parent)
    , m_bridge(new ozmlite::PageBridge(this))
{
}

KxWebView::~KxWebView()
{
    destroyEngine();
}

void KxWebView::setClipboardEnabled(bool enabled)
{
    m_clipboardEnabled = enabled;
    applySettings();
}

void KxWebView::setInputEnabled(bool enabled)
{
    setEnabled(enabled);
}

ozmlite::WebPage *KxWebView::page() const
{
    return m_engine ? static_cast<ozmlite::WebPage *>(m_engine->page()) : nullptr;
}

// Input goes to a child of the engine's view, which is replaced with each render process.
bool KxWebView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_engine) {
        if (event->type() == QEvent::ChildAdded)
            static_cast<QChildEvent *>(event)->child()->installEventFilter(this);
        return false;
    }

    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto *key = static_cast<QKeyEvent *>(event);
        emit keyPressed(windowsKeyCode(key->key()), int(key->modifiers()));
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        followDrag(*static_cast<QMouseEvent *>(event));
        break;
    default:
        break;
    }
    return false;
}

void KxWebView::resizeEvent(QResizeEvent *)
{
    if (m_engine)
        m_engine->setGeometry(rect());
}

void KxWebView::createEngine()
{
    connect(ozmlite::WebProfile::instance(), &ozmlite::WebProfile::closing, this,
            &KxWebView::destroyEngine);

    m_engine = new EngineView(this);
    m_engine->installEventFilter(this);
    m_engine->setContextMenuPolicy(Qt::NoContextMenu);
    m_engine->setPage(new ozmlite::WebPage(m_engine));
    connect(m_engine, &QWebEngineView::titleChanged, this, &KxWebView::titleChanged);
    page()->setBackgroundColor(palette().color(QPalette::Base));
    m_bridge->attach(page());
    applySettings();
    m_engine->setGeometry(rect());
    m_engine->show();
}

void KxWebView::destroyEngine()
{
    // Cleared first: the event filter runs while the engine is half destroyed.
    delete std::exchange(m_engine, nullptr);
}

void KxWebView::applySettings()
{
    if (!m_engine)
        return;
    QWebEngineSettings *settings = m_engine->settings();
    settings->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, m_clipboardEnabled);
    settings->setAttribute(QWebEngineSettings::ShowScrollBars, m_scrollBarsShown);
}

void KxWebView::followDrag(const QMouseEvent &event)
{
    if (event.type() == QEvent::MouseButtonPress && event.button() == Qt::LeftButton
        && m_dragEnabled && m_dragArea.contains(event.pos()))
        m_dragOffset = event.globalPos() - window()->pos();
    else if (event.type() != QEvent::MouseMove || !(event.buttons() & Qt::LeftButton))
        m_dragOffset.reset();
    else if (m_dragOffset)
        window()->move(event.globalPos() - *m_dragOffset);
}
