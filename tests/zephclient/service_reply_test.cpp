/*
 * Checks how ServiceReply classes an answer by its "response" text: absent, a JSON object, or
 * anything else, the empty text included.
 */
#include "zephclient/service_reply.h"

#include <gtest/gtest.h>

TEST(ServiceReply, TellsAGarbledAnswerFromAnEmptyOne)
{
    const struct
    {
        const char *response; // null: no "response" at all
        bool readable, garbled;
    } cases[] = {
        {nullptr, false, false},   {"{}", true, false},     {R"({"a": 1})", true, false},
        {"not json", false, true}, {"[1, 2]", false, true}, {"", false, true},
    };
    for (const auto &[response, readable, garbled] : cases) {
        SCOPED_TRACE(response ? response : "no response");
        nuv::zeph::ZephIpcResult result;
        if (response)
            result.answer["response"] = response;
        const ServiceReply reply(true, result);
        EXPECT_EQ(reply.usable(), response != nullptr);
        EXPECT_EQ(reply.readable(), readable);
        EXPECT_EQ(reply.garbled(), garbled);
        // Holds for the null case too, since a QByteArray made from a null pointer is empty and so
        // differs from the text.
        EXPECT_EQ(reply.response().isEmpty(), QByteArray(response) != R"({"a": 1})");
    }

    nuv::zeph::ZephIpcResult refused;
    refused.state = 1;
    refused.answer["response"] = "{}";
    // The response is a proper object here, so it is the state that makes it unreadable.
    EXPECT_FALSE(ServiceReply(true, refused).readable());
    EXPECT_FALSE(ServiceReply(false, nuv::zeph::ZephIpcResult()).garbled());
}
