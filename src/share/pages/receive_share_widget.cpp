/*
 * Shows a sentence of three parts, the middle one bold, above a link that can be passed on.
 * textChanged stores the parts and updateSentence turns them into HTML fitted to one line; a skin
 * change runs it again, because size and colour are written into that HTML. linkChanged keeps the
 * expiry flag that is added to the click data.
 */
#include "share/pages/receive_share_widget.h"

#include "core/isolated_text.h"
#include "core/skin.h"
#include "share/pages/widgets/page_controls.h"

#include <algorithm>

using namespace PageControls;

namespace {

constexpr char textTheme[] = "sharePageTextTheme";
constexpr int sentenceWidth = 400;

// Shortens the longest parts until all fit in one line.
QStringList fitted(QStringList parts, const QFont &font, int width)
{
    QFont bold = font;
    bold.setBold(true);
    const QFontMetrics metrics[] = {QFontMetrics(font), QFontMetrics(bold), QFontMetrics(font)};
    const auto widthOf = [&](int part) { return metrics[part].horizontalAdvance(parts[part]); };

    int order[] = {0, 1, 2};
    std::sort(std::begin(order), std::end(order),
              [&](int a, int b) { return widthOf(a) < widthOf(b); });
    int remaining = parts.size();
    for (const int part : order) {
        const int share = width / remaining--;
        if (widthOf(part) > share)
            parts[part] = metrics[part].elidedText(parts[part], Qt::ElideRight, share);
        // Measures the text again after any shortening, so pixels lost to the ellipsis also go to
        // the parts that follow.
        width -= widthOf(part);
    }
    return parts;
}

} // namespace

KNuvShareReceiveShareWidget::KNuvShareReceiveShareWidget(const QString &name, QWidget *parent)
    : KNuvShareLinkPage(name, parent, ShareEnum::Action_CopyLink)
{
    connect(KNuvCloudSkin::instance(), &KNuvCloudSkin::skinChanged, this,
            &KNuvShareReceiveShareWidget::slot_skinChanged);
    textLabel()->setTextFormat(Qt::RichText);
    setLinkLive();
    setApplicationsLive(true);
    setSendFileOffered(isSendFileSettingOn());
}

QSize KNuvShareReceiveShareWidget::pageSize() const
{
    return sizeFrom(234);
}

void KNuvShareReceiveShareWidget::textChanged(const QJsonObject &text)
{
    // An empty object means no news and leaves the sentence and the title alone.
    if (text.isEmpty())
        return;
    const QStringList sentence{text["share_context"].toString(), text["share_context2"].toString(),
                               text["share_context3"].toString()};
    // An empty string equals QString(), so one missing part rejects the new sentence and the old
    // one stays. The title is set regardless.
    if (!sentence.contains(QString())) {
        m_sentence = sentence;
        updateSentence();
    }
    setTitle(text["title"].toString());
}

void KNuvShareReceiveShareWidget::linkChanged(const QJsonObject &link)
{
    if (link.isEmpty())
        return;
    // A missing "expired" reads as false, so the link then counts as valid.
    m_expired = link["expired"].toBool();
    setLinkText(link["link_url"].toString());
    setApplicationsLive(!m_expired);
}

void KNuvShareReceiveShareWidget::slot_shareClicked()
{
    QJsonObject data = copyLinkData();
    data.insert("expired", m_expired);
    pageButtonTriggered(shareButton(), data);
    reportClick("click_copylink");
}

QJsonObject KNuvShareReceiveShareWidget::applicationClickData() const
{
    QJsonObject data = sharedFileData();
    data.insert("expired", m_expired);
    // An expired link is passed on without its click text.
    if (m_expired)
        data.remove("clickText");
    return data;
}

void KNuvShareReceiveShareWidget::slot_skinChanged()
{
    updateSentence();
}

void KNuvShareReceiveShareWidget::updateSentence()
{
    // No sentence has arrived yet, for instance when the skin changes early; the parts below could
    // not be indexed.
    if (m_sentence.isEmpty())
        return;
    const QStringList parts = fitted(m_sentence, textLabel()->font(), px(sentenceWidth));
    const int size = px(KDrawHelper::getHintFromTheme(textTheme, KDrawHelper::Prop_Text));
    const QColor color = KDrawHelper::getColorFromTheme(textTheme, KDrawHelper::Prop_Text);
    // The label renders rich text, so each part is escaped, or a "<" in a name would be read as
    // markup. Passing all values to one arg() call fills the places in a single pass, which keeps
    // a "%1" inside a name from being replaced.
    textLabel()->setText(
        QString(R"(<font style="font-size:%1px; color:%2;">%3<strong> %4 </strong>%5</font>)")
            .arg(QString::number(size), KDrawHelper::colorToString(color), parts[0].toHtmlEscaped(),
                 KCloudModuleUtil::isolated(parts[1]).toHtmlEscaped(), parts[2].toHtmlEscaped()));
}
