#pragma once

#include "lite_dialog.h"

#include <array>

class KLiteButton;
class KLiteLabel;
class QVBoxLayout;

// A message dialog: a title with a close button, a plain text or a widget of the caller's, and up
// to three buttons. Whatever has no text is left out, the close button with the title.
class KLiteContentDlg : public KLiteDialog
{
    Q_OBJECT

public:
    enum IconType { NoIcon = 0, InformationIcon = 1, WarningIcon = 2 };
    // The first visible button is drawn as the major one.
    enum ButtonType { LeftButton = 0, MiddleButton = 1, RightButton = 2 };

    explicit KLiteContentDlg(QWidget *parent = nullptr, IconType iconType = NoIcon);

    QString title() const;
    void setTitle(const QString &title);
    QString content() const;
    void setContent(const QString &text);

    KLiteButton *button(ButtonType type) const { return m_buttons.at(type); }
    KLiteButton *closeButton() const { return m_closeButton; }
    void setButtonText(ButtonType type, const QString &text);
    void setButtonVisible(ButtonType type, bool visible);

    // Adds a widget below the text; `index` counts among such widgets, -1 appends.
    void setCustomContentWidget(QWidget *widget, int index = -1, Qt::Alignment alignment = {});
    void setCustomContentWidgetMargins(const QMargins &margins);
    QVBoxLayout *mainLayout() const { return m_mainLayout; }

    // These leave out the shadow. The frame grows beyond its height if the text needs it.
    void setCustomFrameSize(const QSize &size);
    void setFixedWidth(int width);

    // Whether a drag on the title moves the dialog (it does by default), and the size of that
    // area when it is not the title's own.
    void setTitleHitTest(bool enabled) { m_titleHitTest = enabled; }
    void setFixedTitleHitTestSize(const QSize &size) { m_titleHitTestSize = size; }

    QSize sizeHint() const override;
    void setVisible(bool visible) override;

public slots:
    // The left button only makes the result Accepted; the others close, which makes it Rejected.
    virtual void onLeftButtonClicked();
    virtual void onMiddleButtonClicked();
    virtual void onRightButtonClicked();
    virtual void onCloseButtonClicked();

protected:
    bool isDragArea(const QPoint &position) const override;
    void frameChanged() override;

private:
    QWidget *createHeader(IconType iconType);
    QWidget *createButtonRow();
    void updateButtons();
    void fitTextsToScreen();

    QVBoxLayout *m_mainLayout;
    QVBoxLayout *m_customLayout;
    QWidget *m_header = nullptr;
    QWidget *m_buttonRow = nullptr;
    KLiteLabel *m_titleLabel = nullptr;
    KLiteLabel *m_contentLabel = nullptr;
    QWidget *m_contentArea = nullptr;
    KLiteButton *m_closeButton = nullptr;
    std::array<KLiteButton *, 3> m_buttons{};
    std::array<bool, 3> m_buttonHidden{};
    QSize m_frameSize;
    QSize m_titleHitTestSize;
    bool m_titleHitTest = true;
};
