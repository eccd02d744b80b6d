/*
 * Shows the progress of a transfer as a picture, a line of text and the buttons that suit the
 * state. The current page of the stack is the state itself, and no second copy is kept. setState()
 * and setDownload() both end in showState(), which derives the text and the visible buttons from
 * the page and the direction. Clicks are only passed on as signals; the view does not change its
 * state by itself.
 */
#include "share/pages/widgets/transfer_status_view.h"

#include "share/pages/widgets/page_controls.h"

#include <ozmlite/widgets/lite_progress_ring.h>

#include <QCoreApplication>
#include <QStackedWidget>

using namespace PageControls;

namespace {

constexpr int pictureSize = 80;

// Holds untranslated source strings, as the table is built at compile time; pageText() translates
// them when they are shown. The rows must follow the values of State, which index the table.
struct StateText
{
    const char *upload;
    const char *download;
};

// By State.
constexpr StateText stateTexts[] = {
    {QT_TRANSLATE_NOOP("KNuvShareProgressWidget", "file is uploading..."),
     QT_TRANSLATE_NOOP("KNuvShareProgressWidget", "file is downloading...")},
    {QT_TRANSLATE_NOOP("KNuvShareProgressWidget", "Uploading succeeded"),
     QT_TRANSLATE_NOOP("KNuvShareProgressWidget", "Downloading succeeded")},
    {QT_TRANSLATE_NOOP("KNuvShareProgressWidget", "Uploading failed, please retry"),
     QT_TRANSLATE_NOOP("KNuvShareProgressWidget", "Downloading failed, please retry")},
};

QString pageText(const char *source)
{
    // The context must equal the one in the QT_TRANSLATE_NOOP marks, or the translations are not
    // found.
    return QCoreApplication::translate("KNuvShareProgressWidget", source);
}

// The dialog is seldom the active window, but its buttons must not look idle.
class KBottomContentButton : public KLiteButton
{
public:
    using KLiteButton::KLiteButton;

protected:
    void initStyleOption(KStyleOptionLiteButton *option) const override
    {
        // The base class fills in the option first; the flag is then added to whatever state it
        // has set.
        KLiteButton::initStyleOption(option);
        option->state |= QStyle::State_Active;
    }
};

} // namespace

TransferStatusView::TransferStatusView(QWidget *parent)
    : QWidget(parent)
{
    // Must exist before showState() runs, because state() reads the stack.
    m_stack = createStack();
    m_stateLabel = new KLiteLabel(this);
    m_stateLabel->setMinimumHeight(px(22));
    m_cancelButton = createButton(pageText("Cancel Upload"), "ZephAssistButton",
                                  &TransferStatusView::cancelClicked);
    m_resignButton =
        createButton(pageText("Resign"), "ZephAssistButton", &TransferStatusView::resignClicked);
    m_retryButton =
        createButton(pageText("Retry"), "ZephMajorButton", &TransferStatusView::retryClicked);

    // The row keeps its height without buttons, so that the picture stays where it is.
    auto *buttonRow = new QWidget(this);
    // Measured after createButton() has set the text and font, on which the hint depends. It is
    // not measured again when setCancelText() changes the text.
    buttonRow->setFixedHeight(m_cancelButton->sizeHint().height());
    QHBoxLayout *buttons = makeRow(buttonRow, {}, 12);
    buttons->addStretch();
    // Hidden buttons take no room in the row, and the stretch before them pushes the visible ones
    // to the right.
    for (KLiteButton *button : {m_cancelButton, m_resignButton, m_retryButton})
        buttons->addWidget(button);

    QVBoxLayout *column = makeColumn(this);
    column->addStretch();
    column->addWidget(m_stack, 0, Qt::AlignHCenter);
    column->addSpacing(px(8));
    column->addWidget(m_stateLabel, 0, Qt::AlignHCenter);
    column->addSpacing(px(12));
    column->addStretch();
    column->addWidget(buttonRow);
    showState();
}

QStackedWidget *TransferStatusView::createStack()
{
    auto *stack = new QStackedWidget(this);
    stack->setFixedSize(px(pictureSize, pictureSize));

    m_ring = new KLiteProgressRing(stack);
    m_ring->applyThemeClass("ZephProgressWidget");
    m_ring->setFixedSize(stack->size());
    m_ring->setWaitingTailStyle(true);
    m_ring->setTextVisible(true);
    m_ring->setRadius(px(36));
    m_ring->setBorderWidth(px(6));

    // The page index must equal the State value, since state() casts one to the other. Insert the
    // pages in ascending order: QStackedWidget appends a page whose index is out of range. The
    // first page added becomes the current one, so the view starts with the ring.
    stack->insertWidget(Running, m_ring);
    stack->insertWidget(Succeeded, makeIcon(stack, "operation_success", pictureSize));
    stack->insertWidget(Failed, makeIcon(stack, "operation_failure", pictureSize));
    return stack;
}

// The last parameter is a pointer to one of this class's signals, to which the button's click is
// connected directly.
KLiteButton *TransferStatusView::createButton(const QString &text, const QString &themeClass,
                                              void (TransferStatusView::*clicked)())
{
    auto *button = new KBottomContentButton(this);
    button->applyThemeClass(themeClass);
    button->setText(text);
    button->setCursor(Qt::PointingHandCursor);
    QFont font = button->font();
    font.setPixelSize(px(12));
    button->setFont(font);
    button->setUseExplicitTextFont(true);
    connect(button, &KLiteButton::clicked, this, clicked);
    return button;
}

TransferStatusView::State TransferStatusView::state() const
{
    return static_cast<State>(m_stack->currentIndex());
}

bool TransferStatusView::setState(State state)
{
    // The return value tells the caller whether anything changed; setting the same state twice
    // gives false the second time.
    if (state == this->state())
        return false;
    // The page has to change first, as showState() reads the new state from the stack.
    m_stack->setCurrentIndex(state);
    showState();
    return true;
}

void TransferStatusView::setDownload(bool download)
{
    // The direction may change in any state; the text follows at once, while the Cancel button's
    // label is left to setCancelText().
    m_download = download;
    showState();
}

void TransferStatusView::setCancelText(const QString &text)
{
    // showState() never writes this text, so it survives changes of state.
    m_cancelButton->setText(text);
}

// A failed download, for example, shows Resign and Retry with "Downloading failed, please retry".
// A running transfer has only Cancel, and a successful one has no button.
void TransferStatusView::showState()
{
    m_cancelButton->setVisible(state() == Running);
    m_resignButton->setVisible(state() == Failed);
    m_retryButton->setVisible(state() == Failed);
    const StateText &texts = stateTexts[state()];
    m_stateLabel->setText(pageText(m_download ? texts.download : texts.upload));
}
