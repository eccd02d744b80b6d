#include "theme_icon_engine.h"

#include "draw_helper.h"
#include "draw_helper_memo.h"
#include "kuiopt.h"
#include "lite_skin.h"
#include "lite_style.h"
#include "theme_data.h"

#include <QFile>
#include <QHash>
#include <QPainter>
#include <QPixmapCache>
#include <QRegularExpression>
#include <QSvgRenderer>

namespace {

// How an icon without a disabled form of its own is faded.
constexpr qreal disabledOpacity = 0.4;

struct IconSource
{
    QString file;
    QString currentColor;
};

// A name is that of a file, or an entry of the class "Icons" that gives a file another colour.
IconSource lookUpSource(const QString &name)
{
    const KLiteThemeData &theme = *KLiteSkin::instance()->propertySource();
    const QJsonObject alias = theme.property("Icons", name);
    return {theme.iconFile(alias["image"].toString(name)), alias["color"].toString("icon")};
}

// Every icon of a page that is built is looked up, and again at its first paint, so each name is
// looked up once for each revision of the skin, whose theme data it comes from.
IconSource findSource(const QString &name)
{
    // Far more than a skin's icons: names are the code's own, but some are made from a file's type.
    static KDrawHelper::memo::ThemeMemo<QString, IconSource> known(1024);
    return known.value(name, [&] { return lookUpSource(name); });
}

QByteArray coloredSvg(const QString &name, const QString &colorClass)
{
    const IconSource source = findSource(name);
    QFile file(source.file);
    if (source.file.isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};

    QString svg = QString::fromUtf8(file.readAll());
    svg.replace("currentColor", "var(--" + source.currentColor + ')');
    static const QRegularExpression variable(R"(var\(--([#\w-]+)\))");
    for (auto match = variable.match(svg); match.hasMatch(); match = variable.match(svg)) {
        const QString colorName = match.captured(1);
        const QColor color = KDrawHelper::getColorFromTheme(
            colorClass, colorName, KLiteSkin::instance()->propertySource()->color(colorName));
        if (!color.isValid())
            qWarning("Icon %s uses the unknown colour %s", qPrintable(name), qPrintable(colorName));
        svg.replace(match.captured(), color.name());
    }
    return svg.toUtf8();
}

int nameIndex(QIcon::Mode mode)
{
    constexpr QIcon::Mode order[] = {QIcon::Normal, QIcon::Active, QIcon::Selected,
                                     QIcon::Disabled};
    return int(std::find(std::begin(order), std::end(order), mode) - order);
}

} // namespace

KThemeIconEngine::KThemeIconEngine(const QStringList &names, const QString &colorClass,
                                   int dimension)
    : m_names(names)
    , m_colorClass(colorClass)
    , m_dimension(dimension)
{
}

bool KThemeIconEngine::exists(const QString &name)
{
    return !findSource(name).file.isEmpty();
}

void KThemeIconEngine::paint(QPainter *painter, const QRect &rect, QIcon::Mode mode,
                             QIcon::State state)
{
    const QSize size = actualSize(rect.size(), mode, state);
    const qreal ratio = painter->device()->devicePixelRatioF();
    painter->drawPixmap(kuiopt::calcCenterRect(rect, size), pixmap(size * ratio, mode, state));
}

QSize KThemeIconEngine::actualSize(const QSize &size, QIcon::Mode, QIcon::State)
{
    return naturalSize().scaled(size, Qt::KeepAspectRatio);
}

QPixmap KThemeIconEngine::pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    // Buttons paint their icons at every paint, and finding the picture by name and making its
    // key cost more than drawing it; an icon is drawn in a few sizes and modes at most.
    constexpr int keptPictures = 4;
    const int revision = KLiteSkin::instance()->revision();
    for (const Drawn &drawn : qAsConst(m_drawn)) {
        if (drawn.revision == revision && drawn.size == size && drawn.mode == mode
            && drawn.state == state)
            return drawn.pixmap;
    }
    const QPixmap drawn = drawPixmap(size, mode, state);
    if (m_drawn.size() >= keptPictures)
        m_drawn.removeFirst();
    m_drawn.append({revision, size, mode, state, drawn});
    return drawn;
}

QPixmap KThemeIconEngine::drawPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    const QString ownName = m_names.value(nameIndex(mode));
    const bool hasOwnName = exists(ownName);
    const QString name = hasOwnName ? ownName : m_names.first();
    const bool faded = mode == QIcon::Disabled && !hasOwnName;
    const QSize actual = actualSize(size, mode, state);
    if (actual.isEmpty() || !exists(name))
        return {};

    const QString cacheKey =
        QString::asprintf("theme-icon %d %dx%d %d ", KLiteSkin::instance()->revision(),
                          actual.width(), actual.height(), faded)
        + name + ' ' + m_colorClass;
    QPixmap result;
    if (QPixmapCache::find(cacheKey, &result))
        return result;

    QImage image(actual, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QSvgRenderer(coloredSvg(name, m_colorClass)).render(&painter);
    if (faded) {
        painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        painter.fillRect(image.rect(), QColor::fromRgbF(0, 0, 0, disabledOpacity));
    }
    painter.end();

    result = QPixmap::fromImage(image);
    QPixmapCache::insert(cacheKey, result);
    return result;
}

QString KThemeIconEngine::key() const
{
    return "KThemeIconEngine";
}

QIconEngine *KThemeIconEngine::clone() const
{
    return new KThemeIconEngine(*this);
}

void KThemeIconEngine::virtual_hook(int id, void *data)
{
    if (id == AvailableSizesHook) {
        const QSize size = m_dimension > 0
            ? naturalSize().scaled(m_dimension, m_dimension, Qt::KeepAspectRatio)
            : naturalSize();
        static_cast<AvailableSizesArgument *>(data)->sizes = {KLiteStyle::dpiScaledSize(size)};
    } else if (id == IconNameHook) {
        *static_cast<QString *>(data) = m_names.first();
    } else {
        QIconEngine::virtual_hook(id, data);
    }
}

QSize KThemeIconEngine::naturalSize()
{
    // Pages build their icons afresh each time they are built, and parsing the picture to learn
    // its size cost more than painting it; a file's size is the same in every colour. Icons live on
    // the GUI thread only.
    static QHash<QString, QSize> sizesByFile;
    if (m_naturalSize.isEmpty() && exists(m_names.first())) {
        const QString file = findSource(m_names.first()).file;
        const auto known = sizesByFile.constFind(file);
        m_naturalSize = known != sizesByFile.cend()
            ? *known
            : *sizesByFile.insert(
                file, QSvgRenderer(coloredSvg(m_names.first(), m_colorClass)).defaultSize());
    }
    return m_naturalSize.expandedTo({1, 1});
}
