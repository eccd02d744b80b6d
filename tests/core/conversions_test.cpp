#include "core/conversions.h"
#include "support/fixture.h"

#include <QJsonArray>
#include <QJsonDocument>

using namespace KCloudModuleUtil;

TEST(Conversions, FileSizeUnitsEndAtGigabytes)
{
    const std::pair<double, QString> cases[] = {{0, "0.00B"},
                                                {1023, "1023.00B"},
                                                {1024, "1.00KB"},
                                                {1572864, "1.50MB"},
                                                {0x1p40, "1024.00GB"}};
    for (const auto &[bytes, text] : cases)
        EXPECT_EQ(formatFileSize(bytes), text);
}

TEST(Conversions, TextsSurviveAndOnlyObjectsParse)
{
    const std::string bytes("é\0x", 4);
    EXPECT_EQ(qStringToStdString(stdStringToQString(bytes)), bytes);
    EXPECT_EQ(jsonObjectToString(stringToJsonObject(R"({ "a": "é" })")), R"({"a":"é"})");
    for (const char *text : {"", "[1]", R"({"a":)"})
        EXPECT_TRUE(stringToJsonObject(text).isEmpty()) << text;

    EXPECT_EQ(stripNamespace("a::b::C"), "C");
    EXPECT_EQ(stripNamespace("C"), "C");
}

TEST(Conversions, ObjectsAreComparedOnlyOnTheSameFieldList)
{
    const QJsonObject a{{"fileId", "1"}, {"name", "a"}, {"", 1}};
    const QJsonObject b{{"fileId", "1"}, {"name", "b"}};
    EXPECT_TRUE(isJsonEqualOnFields(a, {"fileId", "", "absent"}, b, {"fileId", "", "absent"}));
    EXPECT_FALSE(isJsonEqualOnFields(a, {"fileId", "name"}, b, {"fileId", "name"}));
    EXPECT_FALSE(isJsonEqualOnFields(a, {"fileId"}, a, {"fileId", "name"}));
}

TEST(Conversions, IntegerIsANumberOrItsDecimalTextAndElseZero)
{
    const std::pair<QJsonValue, qint64> cases[] = {
        {4, 4},
        {"4", 4},
        {-5, -5},
        {"-5", -5},
        {"9223372036854775807", std::numeric_limits<qint64>::max()},
        {"9223372036854775808", 0},
        {0x1p63, 0},
        {-0x1p63, std::numeric_limits<qint64>::min()},
        {1e300, 0},
        {4.5, 0},
        {"4.0", 0},
        {"0x4", 0},
        {"four", 0},
        {"", 0},
        {true, 0},
        {QJsonValue(), 0},
        {QJsonValue(QJsonValue::Undefined), 0},
        {QJsonObject{{"status", 4}}, 0},
    };
    for (const auto &[value, integer] : cases)
        EXPECT_EQ(integerOf(value), integer) << QJsonDocument(QJsonArray{value}).toJson().data();
}
