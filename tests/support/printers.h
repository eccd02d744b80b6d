/*
 * Defines an inline PrintTo overload for each Qt type named below, which GoogleTest prefers to its
 * own fallback of container elements or raw bytes, so that a failed assertion shows the value as
 * QDebug writes it, without added spaces.
 */
#pragma once

#include <QDebug>
#include <QJsonArray>
#include <QJsonObject>
#include <QRect>
#include <QUrl>
#include <QVariant>

#include <ostream>

// Teaches GoogleTest to show Qt's values in a failure.
#define KNUV_PRINT_WITH_QDEBUG(Type) \
    inline void PrintTo(const Type &value, std::ostream *stream) \
    { \
        QString text; \
        QDebug(&text).nospace() << value; \
        *stream << text.toStdString(); \
    }

KNUV_PRINT_WITH_QDEBUG(QByteArray)
KNUV_PRINT_WITH_QDEBUG(QJsonArray)
KNUV_PRINT_WITH_QDEBUG(QJsonObject)
KNUV_PRINT_WITH_QDEBUG(QJsonValue)
KNUV_PRINT_WITH_QDEBUG(QJsonValueRef)
KNUV_PRINT_WITH_QDEBUG(QPoint)
KNUV_PRINT_WITH_QDEBUG(QRect)
KNUV_PRINT_WITH_QDEBUG(QSize)
KNUV_PRINT_WITH_QDEBUG(QString)
KNUV_PRINT_WITH_QDEBUG(QStringList)
KNUV_PRINT_WITH_QDEBUG(QUrl)
KNUV_PRINT_WITH_QDEBUG(QVariant)
