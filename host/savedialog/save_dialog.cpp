/*
 * Fills the base dialog with a name field and a hint, and turns input into signals. Each text
 * change runs updateSaveButton, which decides whether "Save" is enabled, and Return goes through
 * that same button. onLeftButtonClicked then locks the field and the button and emits
 * saveRequested with the trimmed name; nothing here unlocks them again.
 */
#include "savedialog/save_dialog.h"

#include <ozmlite/widgets/lite_button.h>
#include <ozmlite/widgets/lite_label.h>
#include <ozmlite/widgets/lite_style.h>

#include <QEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QShortcut>

namespace {

constexpr char nameEditStyle[] = "QLineEdit { border: 1px solid palette(highlight);"
                                 " border-radius: 4px; padding: 0 6px; background: palette(base) }";

} // namespace

SaveDialog::SaveDialog(const QJsonObject &parameters)
    : m_nameEdit(new QLineEdit(parameters["fileName"].toString(), this))
{
    setWindowTitle(parameters["title"].toString());
    setTitle(windowTitle());
    setContent(parameters["subTitle"].toString());
    setButtonText(LeftButton, tr("Save"));
    setButtonText(RightButton, tr("Cancel"));
    setFixedWidth(KLiteStyle::dpiScaledInt(480));

    m_nameEdit->setAccessibleName(tr("File name"));
    m_nameEdit->setMinimumHeight(KLiteStyle::dpiScaledInt(32));
    // Selects all but the last extension, so that typing over "report.v2.docx" replaces
    // "report.v2" and keeps ".docx".
    m_nameEdit->setSelection(0, QFileInfo(fileName()).completeBaseName().size());
    m_nameEdit->setStyleSheet(nameEditStyle);
    setCustomContentWidget(m_nameEdit);
    auto *hint = new KLiteLabel(parameters["uploadText"].toString(), this);
    hint->setWordWrap(true);
    hint->setContentsMargins(KLiteStyle::dpiScaledMargins(0, 8, 0, 0));
    setCustomContentWidget(hint);
    setCustomContentWidgetMargins(KLiteStyle::dpiScaledMargins(12, 4, 12, 4));

    connect(m_nameEdit, &QLineEdit::textChanged, this, &SaveDialog::updateSaveButton);
    connect(m_nameEdit, &QLineEdit::returnPressed, button(LeftButton), &KLiteButton::click);
    new QShortcut(QKeySequence::Cancel, this, this, &QWidget::close);
    // The text given to the field's constructor emitted no textChanged to this dialog, so the
    // first state is set here.
    updateSaveButton();
    m_nameEdit->setFocus();
}

void SaveDialog::onLeftButtonClicked()
{
    m_nameEdit->setEnabled(false);
    button(LeftButton)->setEnabled(false);
    button(LeftButton)->setWaitingStyle(true);
    emit saveRequested(fileName());
}

void SaveDialog::changeEvent(QEvent *event)
{
    KLiteContentDlg::changeEvent(event);
    // The event comes on both gaining and losing activation; only the gain is passed on.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        emit activated();
}

QString SaveDialog::fileName() const
{
    return m_nameEdit->text().trimmed();
}

void SaveDialog::updateSaveButton()
{
    const QString name = fileName();
    // An empty name or one of dots alone is refused: "" gives 0 < 0 and ".." gives 2 < 2, while
    // "a.b" gives 1 < 3.
    button(LeftButton)->setEnabled(name.count('.') < name.size() && !name.contains('/'));
}
