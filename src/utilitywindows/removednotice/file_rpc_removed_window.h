#pragma once

#include "utilitywindows/frameless_window.h"

class KCheckBoxButton;
class ScreenFitArea;
class KLiteButton;
class QLabel;

// Says that deleted files are gone from the cloud and every device, and offers the recycle bin.
// Closed by one of its buttons with "No more prompts" ticked, it reports {"disableNotify": true}.
class KNuvCloudWidget_FileRpcRemovedWindow : public FramelessWindow
{
    Q_OBJECT

public:
    KNuvCloudWidget_FileRpcRemovedWindow(QWidget *parent, const QVariantMap &args);

protected:
    void delayInitUi() override;
    void handleWidgerPropertyChanged(const WidgetProperty &oldProperty,
                                     const WidgetProperty &newProperty) override;
    void slot_skinChanged() override;

private slots:
    void slot_onClose();
    void slot_onOpenRecycleBtn();
    void slot_bringToFront();
    void slot_bringToBottom();
    void slot_onLearnMoreBtn();

private:
    void createFrame();
    void paintFrame(QPainter *painter, const QRect &rect, int radius) const;
    QWidget *createTitleBar();
    QWidget *createLearnMoreRow();
    QWidget *createButtonRow();
    KLiteButton *createButton(const QString &text, const QString &themeSuffix);
    int layoutWidth() const;
    QFont fontOfSize(int size) const;
    void styleLabel(QLabel *label, const QString &property, int size);

    bool isFromSyncFolder() const { return m_callFrom == "syncfile"; }
    void closeWithResult();
    void reportAction(const QString &action) const;

    QWidget *m_buttonRow = nullptr;
    QWidget *m_titleBar = nullptr;
    ScreenFitArea *m_area = nullptr;
    QLabel *m_titleLabel = nullptr;
    QLabel *m_descriptionLabel = nullptr;
    QLabel *m_namesLabel = nullptr;
    KCheckBoxButton *m_noMorePrompts = nullptr;
    KLiteButton *m_iKnowButton = nullptr;

    QStringList m_names;
    QVariantList m_types;
    QString m_callFrom;
};
