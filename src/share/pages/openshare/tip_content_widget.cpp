#include "share/pages/openshare/tip_content_widget.h"

#include "share/pages/openshare/page_style.h"
#include "share/pages/widgets/page_controls.h"

using namespace PageControls;

KTipContentWidget::KTipContentWidget(QWidget *parent)
    : KLiteWidget(parent)
{
    KLiteLabel *title = makeLabel(this, "KTipContentWidget_title", 0,
                                  OpenShare::tr("Open collaboration to copy document links"));
    title->setContentsMargins(px(0, 3, 0, 3));
    title->setWordWrap(true);
    title->setFixedLineHeight(px(22));
    title->setFixedWidth(px(252));

    KLiteButton *close = makeButton(this, "KTipContentWidget_closeBtn");
    setIcon(close, "symbol_cross_two", 16);
    close->setContentsMargins(px(6, 6, 6, 6));
    connect(close, &KLiteButton::clicked, this, &KTipContentWidget::closeClicked);

    QHBoxLayout *top = makeRow(nullptr, {}, 8);
    top->addWidget(title);
    top->addWidget(close, 0, Qt::AlignTop);

    KLiteLabel *tip =
        makeLabel(this, "KTipContentWidget_tip", 0,
                  OpenShare::tr("By using link sharing, document permissions can be flexibly "
                                "controlled and multiple people can view/edits"));
    tip->setWordWrap(true);
    tip->setFixedLineHeight(px(20));
    tip->setFixedWidth(px(288));

    QHBoxLayout *buttons = makeRow(nullptr, {}, 12);
    buttons->addStretch();
    const auto addButton = [&](const char *themeClass, const QString &text, auto clicked) {
        KLiteButton *button = makeButton(this, themeClass, text);
        button->setFixedHeight(px(32));
        button->setMinimumWidth(px(88));
        connect(button, &KLiteButton::clicked, this, clicked);
        buttons->addWidget(button);
    };
    addButton("KTipContentWidget_iKnowBtn", OpenShare::tr("I know"),
              &KTipContentWidget::iKnowClicked);
    addButton("KTipContentWidget_startNowBtn", OpenShare::tr("Experience now"),
              &KTipContentWidget::startNowClicked);

    QVBoxLayout *column = makeColumn(this);
    column->addLayout(top);
    column->addSpacing(px(4));
    column->addWidget(tip);
    column->addSpacing(px(24));
    column->addLayout(buttons);
}
