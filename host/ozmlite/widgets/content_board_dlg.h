#pragma once

#include "lite_dialog.h"

#include <QPointer>

// A dialog that is nothing but a frame around one widget.
class KContentBoardDlg : public KLiteDialog
{
    Q_OBJECT

public:
    explicit KContentBoardDlg(QWidget *parent = nullptr, Qt::WindowFlags flags = {});

    QWidget *contentWidget() const { return m_content; }
    void attachContentWidget(QWidget *content);

    // The dialog's size without its shadow margins.
    QSize contentSize() const;
    void setFixedContentSize(const QSize &size);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void frameChanged() override;

private:
    void roundContent();

    QPointer<QWidget> m_content;
    QSize m_fixedContentSize;
    QSize m_fixedWindowSize;
};
