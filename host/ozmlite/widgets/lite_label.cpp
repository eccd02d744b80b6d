#include "lite_label.h"

#include "draw_helper.h"
#include "draw_helper_memo.h"

#include <QHash>
#include <QPainter>
#include <QScreen>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <algorithm>
#include <utility>

namespace {

const QChar ellipsis(0x2026);

// What the laid-out lines and the measures of all labels' texts may hold.
constexpr qint64 sharedByteLimit = 4 * 1024 * 1024;

QString withLineSeparators(const QString &text)
{
    return QString(text).remove('\r').replace('\n', QChar::LineSeparator);
}

// The longest start of `line`, whole characters only, that leaves room for an ellipsis.
QString shortenedLine(QString line, const QFontMetrics &metrics, int width)
{
    while (!line.isEmpty() && line.back().isSpace())
        line.chop(1);

    QVector<int> ends{0};
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, line);
    for (int end = graphemes.toNextBoundary(); end > 0; end = graphemes.toNextBoundary())
        ends.append(end);

    const int room = width - metrics.horizontalAdvance(ellipsis);
    int fitting = 0;
    int tooLong = ends.size();
    while (tooLong - fitting > 1) {
        const int middle = (fitting + tooLong) / 2;
        if (metrics.horizontalAdvance(line.left(ends[middle])) <= room)
            fitting = middle;
        else
            tooLong = middle;
    }
    return line.left(ends[fitting]) + ellipsis;
}

} // namespace

struct KLiteLabel::Lines
{
    // What the lines were laid out for.
    QString text;
    QFont font;
    int dpi;
    Qt::Alignment alignment;
    bool wordWrap;
    int lineHeight;
    int width;
    int heightLimit;

    QTextLayout layout;
    // Stands in for the last line when the text goes on beyond it.
    QTextLayout lastLine;
    int count = 0;
    bool cut = false;

    int height() const { return count * lineHeight; }
    // Beyond the text, which the label holds too.
    qint64 bytes() const;
    int naturalWidth() const;
    QString shown() const;
    void draw(QPainter *painter, const QPointF &origin) const;
    void layOut(const QFontMetrics &metrics);

private:
    int placeLines(const QString &text, int mostLines);
};

qint64 KLiteLabel::Lines::bytes() const
{
    // A layout's engine and lines, and some tens of bytes for each character it has shaped.
    constexpr qint64 layoutBytes = 1024;
    constexpr qint64 laidOutCharacterBytes = 96;
    return qint64(sizeof(Lines)) + 2 * layoutBytes
        + laidOutCharacterBytes * (layout.text().size() + lastLine.text().size());
}

int KLiteLabel::Lines::naturalWidth() const
{
    qreal widest = 0;
    for (int index = 0; index < count; ++index) {
        const QTextLine line =
            cut && index == count - 1 ? lastLine.lineAt(0) : layout.lineAt(index);
        widest = qMax(widest, line.naturalTextWidth());
    }
    return qCeil(widest);
}

QString KLiteLabel::Lines::shown() const
{
    QStringList texts;
    for (int index = 0; index < count; ++index) {
        if (cut && index == count - 1)
            texts.append(lastLine.text());
        else
            texts.append(layout.text().mid(layout.lineAt(index).textStart(),
                                           layout.lineAt(index).textLength()));
    }
    for (QString &line : texts) {
        while (line.endsWith(QChar::LineSeparator))
            line.chop(1);
    }
    return texts.join(QChar::LineSeparator);
}

void KLiteLabel::Lines::draw(QPainter *painter, const QPointF &origin) const
{
    if (!cut)
        return layout.draw(painter, origin);
    for (int index = 0; index < count - 1; ++index)
        layout.lineAt(index).draw(painter, origin);
    lastLine.draw(painter, origin + layout.lineAt(count - 1).position());
}

void KLiteLabel::Lines::layOut(const QFontMetrics &metrics)
{
    QTextOption option(alignment & Qt::AlignHorizontal_Mask);
    option.setWrapMode(wordWrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.setFont(font);

    // Only the start of a long text can be seen, and laying out a line without a place to break it
    // costs as much as the whole text that follows. So the start is laid out alone, longer each
    // time until it fills the lines that fit.
    const QString whole = withLineSeparators(text);
    const int mostLines = qMax(1, heightLimit / qMax(1, lineHeight));
    qint64 length = (qint64(mostLines) + 1) * qMax(width, 1) + 1;
    for (;;) {
        const QString start = whole.left(int(qMin<qint64>(length, whole.size())));
        const int end = placeLines(start, mostLines);
        cut = end < whole.size();
        if (start.size() == whole.size() || (count == mostLines && end < start.size()))
            break;
        length *= 2;
    }
    if (!cut)
        return;

    const QTextLine last = layout.lineAt(count - 1);
    lastLine.setTextOption(option);
    lastLine.setFont(font);
    // The shortened line reads in the direction of the paragraph it was part of.
    QTextOption lastOption = option;
    lastOption.setTextDirection(whole.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    lastOption.setWrapMode(QTextOption::NoWrap);
    lastLine.setTextOption(lastOption);
    lastLine.setText(shortenedLine(whole.mid(last.textStart(), last.textLength()), metrics, width));
    lastLine.beginLayout();
    QTextLine line = lastLine.createLine();
    line.setLineWidth(width);
    lastLine.endLayout();
}

// Returns where the text of the lines ends.
int KLiteLabel::Lines::placeLines(const QString &text, int mostLines)
{
    layout.setText(text);
    count = 0;
    int end = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, count * lineHeight + qRound((lineHeight - line.height()) / 2)));
        end = line.textStart() + line.textLength();
        if (++count == mostLines)
            break;
    }
    layout.endLayout();
    return end;
}

// What QLabel measures for a plain text depends on these alone.
struct KLiteLabel::PlainHints
{
    QString text;
    QFont font;
    int dpi;
    Qt::Alignment alignment;
    bool wordWrap;
    int margin;
    int indent;
    int frameWidth;
    QMargins contents;
    QSize minimum;
    QSize maximum;

    QSize hint;
    QSize minimumHint;
};

KLiteLabel::KLiteLabel(QWidget *parent)
    : KLiteLabel(QString(), parent)
{
}

KLiteLabel::KLiteLabel(const QString &text, QWidget *parent)
    : KLiteLabel(text, parent, "KLiteLabel")
{
}

KLiteLabel::KLiteLabel(const QString &text, QWidget *parent, const QString &defaultClass)
    : QLabel(parent)
    , KLiteThemeSupports(this, defaultClass)
{
    setTextFormat(Qt::PlainText);
    setText(text);
    KLiteLabel::themeChanged();
}

KLiteLabel::~KLiteLabel() = default;

void KLiteLabel::setFixedLineHeight(int height)
{
    m_lineHeight = height;
    updateGeometry();
    update();
}

bool KLiteLabel::laysOutItself() const
{
    return m_lineHeight > 0 && textFormat() == Qt::PlainText;
}

const KLiteLabel::Lines &KLiteLabel::linesFor(int width, int heightLimit) const
{
    const QString current = text();
    const Qt::Alignment align = alignment();
    const bool wrap = wordWrap();
    const QFont &currentFont = font();
    const int dpi = logicalDpiY();
    const auto serves = [&](const Lines &lines) {
        // Lines that fit into a lower height than they were laid out for are the same there, and
        // those of a whole text fit into any height that holds them.
        const bool fits = lines.heightLimit == heightLimit
            || (lines.height() <= heightLimit && (!lines.cut || heightLimit <= lines.heightLimit));
        // Comparing texts that share their data costs nothing.
        return fits && lines.width == width && lines.lineHeight == m_lineHeight
            && lines.alignment == align && lines.wordWrap == wrap && lines.dpi == dpi
            && lines.text == current && lines.font == currentFont;
    };
    const auto find = [&](std::vector<std::shared_ptr<const Lines>> &kept) {
        const auto entry = std::find_if(kept.begin(), kept.end(),
                                        [&](const auto &lines) { return serves(*lines); });
        if (entry != kept.end())
            std::rotate(kept.begin(), entry, entry + 1);
        return entry != kept.end();
    };
    // A few sizes are asked for again and again: the hints', the layout's and the painted one.
    constexpr size_t sizesKept = 8;
    const auto keep = [](std::vector<std::shared_ptr<const Lines>> &kept, auto lines) {
        if (kept.size() == sizesKept)
            kept.pop_back();
        kept.insert(kept.begin(), std::move(lines));
    };
    if (find(m_laidOut))
        return *m_laidOut.front();

    // A window that is built again shows the same texts in the same places, so the lines laid out
    // for one label serve all others. Never freed: fonts may not outlive the application's font
    // database. Only the GUI thread has widgets.
    static auto *const shared =
        new KDrawHelper::memo::KeptValues<QString, std::vector<std::shared_ptr<const Lines>>>(
            sharedByteLimit);
    std::vector<std::shared_ptr<const Lines>> *forText = shared->find(current);
    if (!forText || !find(*forText)) {
        auto lines = std::make_shared<Lines>();
        lines->text = current;
        lines->font = currentFont;
        lines->dpi = dpi;
        lines->alignment = align;
        lines->wordWrap = wrap;
        lines->lineHeight = m_lineHeight;
        lines->width = width;
        lines->heightLimit = heightLimit;
        lines->layOut(fontMetrics());
        const qint64 bytes = lines->bytes() + (forText ? 0 : KDrawHelper::memo::bytesOf(current));
        forText = shared->add(current, bytes);
        if (!forText) {
            keep(m_laidOut, std::move(lines));
            return *m_laidOut.front();
        }
        keep(*forText, std::move(lines));
    }
    keep(m_laidOut, forText->front());
    return *m_laidOut.front();
}

int KLiteLabel::heightLimit() const
{
    const QMargins margins = contentsMargins();
    int limit = maximumHeight();
    if (const QScreen *place = screen())
        limit = qMin(limit, place->availableGeometry().height());
    return limit - margins.top() - margins.bottom();
}

const KLiteLabel::PlainHints *KLiteLabel::plainHints() const
{
    // An empty text measures as no content at all, or as an empty line, and the label does not
    // say which; a buddy, a control for selecting the text and rich text change the measure too.
    constexpr Qt::TextInteractionFlags selecting =
        Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard | Qt::TextEditable;
    if (textFormat() != Qt::PlainText || text().isEmpty() || buddy()
        || (textInteractionFlags() & selecting)) {
        return nullptr;
    }
    // The style may set the font.
    ensurePolished();
    const QString current = text();
    const QFont &currentFont = font();
    const int dpi = logicalDpiY();
    const QMargins contents = contentsMargins();
    const QSize minimum = minimumSize();
    const QSize maximum = maximumSize();
    const auto serves = [&](const PlainHints &hints) {
        return hints.text == current && hints.font == currentFont && hints.dpi == dpi
            && hints.alignment == alignment() && hints.wordWrap == wordWrap()
            && hints.margin == margin() && hints.indent == indent()
            && hints.frameWidth == frameWidth() && hints.contents == contents
            && hints.minimum == minimum && hints.maximum == maximum;
    };

    // A window that is built again measures the same labels again; shaping their texts is most of
    // the cost. Only the GUI thread has widgets.
    constexpr size_t variantsKept = 8;
    static auto *const shared =
        new KDrawHelper::memo::KeptValues<QString, std::vector<PlainHints>>(sharedByteLimit);
    std::vector<PlainHints> *forText = shared->find(current);
    if (forText) {
        const auto entry = std::find_if(forText->begin(), forText->end(), serves);
        if (entry != forText->end())
            return &*entry;
    }
    const qint64 bytes =
        qint64(sizeof(PlainHints)) + (forText ? 0 : KDrawHelper::memo::bytesOf(current));
    forText = shared->add(current, bytes);
    if (!forText)
        return nullptr;
    if (forText->size() == variantsKept)
        forText->pop_back();
    forText->insert(forText->begin(),
                    {current, currentFont, dpi, alignment(), wordWrap(), margin(), indent(),
                     frameWidth(), contents, minimum, maximum, QLabel::sizeHint(),
                     QLabel::minimumSizeHint()});
    return &forText->front();
}

QString KLiteLabel::shownText() const
{
    if (!laysOutItself())
        return text();
    const QRect area = contentsRect();
    return linesFor(area.width(), area.height()).shown();
}

QSize KLiteLabel::sizeHint() const
{
    if (!laysOutItself()) {
        const PlainHints *hints = plainHints();
        return hints ? hints->hint : QLabel::sizeHint();
    }

    const QMargins margins = contentsMargins();
    const int extra = margins.left() + margins.right();
    int textWidth = maximumWidth() - extra;
    if (wordWrap()) {
        // Like a plain label, a short text wraps into a block that is not much wider than high.
        const QFontMetrics metrics = fontMetrics();
        textWidth = qMin(textWidth, metrics.averageCharWidth() * 80 - extra);
        const auto linesAt = [&](int width) -> const Lines & {
            return linesFor(width, heightLimit());
        };
        // The height that a plain label would measure for that many lines.
        const auto plainHeight = [&](const Lines &lines) {
            return lines.count * metrics.lineSpacing() - metrics.leading();
        };
        const Lines *lines = &linesAt(textWidth);
        if (plainHeight(*lines) < 4 * metrics.lineSpacing()
            && lines->naturalWidth() > textWidth / 2)
            lines = &linesAt(textWidth / 2);
        if (plainHeight(*lines) < 2 * metrics.lineSpacing()
            && lines->naturalWidth() < textWidth / 4)
            lines = &linesAt(textWidth / 4);
        textWidth = qMin(textWidth, lines->naturalWidth());
    } else {
        if (const QScreen *place = screen())
            textWidth = qMin(textWidth, place->availableGeometry().width() - extra);
        textWidth = qMin(textWidth, linesFor(textWidth, heightLimit()).naturalWidth());
    }
    const int width = qBound(minimumWidth(), textWidth + extra, maximumWidth());
    return {width, heightForWidth(width)};
}

QSize KLiteLabel::minimumSizeHint() const
{
    if (!laysOutItself()) {
        const PlainHints *hints = plainHints();
        return hints ? hints->minimumHint : QLabel::minimumSizeHint();
    }
    const QSize hint = sizeHint();
    if (!wordWrap())
        return hint;
    const QMargins margins = contentsMargins();
    const int widestWord = linesFor(1, heightLimit()).naturalWidth();
    return {qMin(hint.width(), widestWord + margins.left() + margins.right()),
            qMin(hint.height(), m_lineHeight + margins.top() + margins.bottom())};
}

int KLiteLabel::heightForWidth(int width) const
{
    if (!laysOutItself())
        return QLabel::heightForWidth(width);

    const QMargins margins = contentsMargins();
    const int textWidth = qMin(width, maximumWidth()) - margins.left() - margins.right();
    return margins.top() + linesFor(textWidth, heightLimit()).height() + margins.bottom();
}

void KLiteLabel::paintEvent(QPaintEvent *event)
{
    if (!laysOutItself())
        return QLabel::paintEvent(event);

    const QRect area = contentsRect();
    const Lines &lines = linesFor(area.width(), area.height());
    QPainter painter(this);
    const QSize textSize(area.width(), lines.height());
    lines.draw(&painter,
               QStyle::alignedRect(layoutDirection(), alignment(), textSize, area).topLeft());
}

void KLiteLabel::themeChanged()
{
    if (const QFont themed = textFont(); themed != font())
        setFont(themed);

    const QString themeClass = effectiveThemeClass();
    const QColor color = KDrawHelper::getColorFromTheme(themeClass, KDrawHelper::Prop_Text);
    if (!color.isValid())
        return;
    QPalette colors = palette();
    colors.setColor(QPalette::WindowText, color);
    colors.setColor(QPalette::Disabled, QPalette::WindowText,
                    KDrawHelper::getStateColorFromTheme(themeClass, KDrawHelper::Prop_Text,
                                                        QStyle::State_None));
    setPalette(colors);
}
