/*
 * Drives the share dialog without a user. run() opens it and starts a timer; each tick of look()
 * checks for failure, turns sharing on if that is still to do, and searches the page for a link,
 * in widgets first and then by a script in the web view. The first link stops the timer, and
 * awaitPicture() takes over until two grabs in a row agree. Success and failure both end in
 * finish(), which leaves the event loop. While m_lookTimer runs, the outcome is open; script
 * answers that arrive after it has stopped are dropped.
 */
#include "shell/unattended_share.h"

#include "shell/output.h"

#include <desktop/whole_file.h>
#include <ozmlite/widgets/lite_style.h>
#include <ozmlite/widgets/lite_switch.h>

#include <QApplication>
#include <QBuffer>
#include <QLabel>
#include <QUrl>
#include <QWebEngineView>

#include <algorithm>

namespace shell {
namespace {

constexpr int lookIntervalMs = 100;
constexpr int patienceMs = 90000;
constexpr int pictureIntervalMs = 400;
constexpr char linkRowSpyName[] = "nuv_cloud_widget_open_share_widget_btn_linkcontent";
// The link that a page shows, and whether it shows an error in its place: its own Try again, or a
// problem that it reports beside its content.
constexpr char pageOutcomeScript[] = R"((() => ({
    link: document.getElementById('link')?.value ?? '',
    failed: Boolean(document.getElementById('retry') || document.getElementById('problem')?.textContent),
}))())";

// A null parent gives null, so that one search can feed the next without a check between. An empty
// name matches any widget of the type.
template<typename Widget>
Widget *findVisible(const QWidget *parent, const QString &name = {})
{
    if (!parent)
        return nullptr;
    const QList<Widget *> widgets = parent->findChildren<Widget *>(name);
    const auto found = std::find_if(widgets.begin(), widgets.end(), [](const QWidget *widget) {
        return widget->isVisible() && widget->isEnabled();
    });
    return found == widgets.end() ? nullptr : *found;
}

QWidget *findDialog()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (QByteArray(window->metaObject()->className()).startsWith("KShareWindows"))
            return window;
    }
    return nullptr;
}

// The dialog's own error page, and the error content that any of its pages shows in its place.
bool showsError(const QWidget *dialog)
{
    if (findVisible<QWidget>(dialog, "Page_Error"))
        return true;
    const QList<QWidget *> widgets = dialog->findChildren<QWidget *>();
    return std::any_of(widgets.begin(), widgets.end(), [](const QWidget *widget) {
        return widget->inherits("KNuvShareErrorContentWidget") && widget->isVisible();
    });
}

// Leaves out a frame of an eighth of the width on every side, so what is drawn at the edge does
// not count: 400 by 300 is judged by its inner 300 by 200. Blank means that each pixel there
// equals the first.
bool isBlank(const QImage &picture)
{
    const int frame = picture.width() / 8;
    const QImage inside = picture.copy(picture.rect().adjusted(frame, frame, -frame, -frame));
    QImage plain = inside;
    plain.fill(inside.pixelColor(0, 0));
    return inside == plain;
}

} // namespace

UnattendedShare::UnattendedShare(Proxy &proxy, const Request &request, const QString &picturePath)
    : m_proxy(proxy)
    , m_request(request)
    , m_picturePath(picturePath)
{
    connect(&m_lookTimer, &QTimer::timeout, this, &UnattendedShare::look);
}

int UnattendedShare::run()
{
    m_proxy.showWidget(nullptr, m_request.mode(), m_request.arg);
    m_dialog = findDialog();
    m_deadline.setRemainingTime(patienceMs);
    m_lookTimer.start(lookIntervalMs);
    return QApplication::exec();
}

void UnattendedShare::look()
{
    if (!m_dialog)
        return finish("the dialog closed without showing a link");
    // Tested before the width, so a dialog that stays a dot still ends at the deadline.
    if (m_deadline.hasExpired() || showsError(m_dialog))
        return finish("the dialog shows no link; see " + m_picturePath);
    // The dialog is a dot until it knows the file.
    if (m_dialog->width() <= 1)
        return;
    if (!m_turnedOn)
        turnSharingOn();
    else if (m_switch && !m_switch->isChecked())
        return finish("the dialog turned sharing off again; see " + m_picturePath);
    readLink();
}

void UnattendedShare::turnSharingOn()
{
    QAbstractButton *button = findVisible<KLiteSwitch>(m_dialog);
    if (!button) {
        const QWidget *oldestPage = findVisible<QWidget>(m_dialog, "Page_NoShare");
        button = findVisible<QAbstractButton>(oldestPage, "btn_share");
    }
    // A button that is already checked is left alone, as a click would uncheck it; readLink()
    // still looks for the link.
    if (button && !button->isChecked()) {
        // Set before the click, which runs its handlers at once: if one of them ran an event loop,
        // look() would click again.
        m_turnedOn = true;
        // isChecked() is always false for a plain button, so keeping one would make the next
        // look() report that sharing was turned off.
        if (button->isCheckable())
            m_switch = button;
        button->click();
    }
}

void UnattendedShare::readLink()
{
    const QWidget *oldestPage = findVisible<QWidget>(m_dialog, "Page_PersonalShare");
    if (const QLabel *label = findVisible<QLabel>(oldestPage, "link"))
        return linkShown(label->text());

    // The middle generation shows the link of a document already shared in its details row,
    // shortened to the room there and whole in its tip; before that the row holds a placeholder
    // without a scheme.
    const QList<QAbstractButton *> buttons = m_dialog->findChildren<QAbstractButton *>();
    const auto row = std::find_if(buttons.begin(), buttons.end(), [](const QWidget *button) {
        return button->isVisible() && button->property(KLiteUi::Prop_QtSpyName) == linkRowSpyName;
    });
    if (row != buttons.end()) {
        const QString link = (*row)->toolTip().isEmpty() ? (*row)->text() : (*row)->toolTip();
        if (QUrl(link).scheme().startsWith("http"))
            return linkShown(link);
    }

    if (const QWebEngineView *view = findVisible<QWebEngineView>(m_dialog)) {
        // The answer comes later, and as each tick asks again, several can be on their way when
        // the outcome is settled or this object is gone.
        view->page()->runJavaScript(pageOutcomeScript,
                                    [self = QPointer(this)](const QVariant &answer) {
                                        const QVariantMap outcome = answer.toMap();
                                        const QString link = outcome.value("link").toString();
                                        if (!self)
                                            return;
                                        if (link.isEmpty() && outcome.value("failed").toBool())
                                            return self->pageFailed();
                                        self->linkShown(link);
                                    });
    }
}

void UnattendedShare::pageFailed()
{
    if (m_lookTimer.isActive())
        finish("the dialog shows no link; see " + m_picturePath);
}

void UnattendedShare::linkShown(const QString &link)
{
    if (link.isEmpty() || !m_lookTimer.isActive())
        return;
    m_lookTimer.stop();
    m_link = link;
    awaitPicture({});
}

// The browser engine draws a page some time after its script has built it.
void UnattendedShare::awaitPicture(const QImage &previous)
{
    // The deadline set in run() goes on, so the 90 seconds cover the search and the drawing
    // together.
    if (!m_dialog || m_deadline.hasExpired())
        return finish("the dialog was not drawn");
    const QImage picture = m_dialog->grab().toImage();
    // Agreement alone is not enough: two grabs before the page is drawn can be equal too, both
    // blank. The first call compares with a null picture, so at least two grabs are made.
    if (picture == previous && !isBlank(picture))
        return finish({});
    QTimer::singleShot(pictureIntervalMs, this, [this, picture] { awaitPicture(picture); });
}

// The picture is taken even after a failure, since some messages refer to it. The first problem is
// kept: a failure to save shows only if nothing went wrong before.
void UnattendedShare::finish(QString problem)
{
    m_lookTimer.stop();
    QByteArray png;
    QBuffer buffer(&png);
    if (!m_dialog || !m_dialog->grab().save(&buffer, "PNG")) {
        if (problem.isEmpty())
            problem = "cannot draw the dialog";
    } else if (const QString notSaved = desktop::replaceFile(m_picturePath, png);
               !notSaved.isEmpty() && problem.isEmpty()) {
        problem = QString("cannot save the picture \"%1\": %2").arg(m_picturePath, notSaved);
    }
    if (m_dialog)
        m_dialog->close();
    // A link is printed only for a share that went through whole.
    if (problem.isEmpty())
        printLine(m_link.toUtf8());
    else
        printProblem(problem);
    QApplication::exit(problem.isEmpty() ? 0 : 1);
}

} // namespace shell
