// Where a message points into a content file: the document's own pointers and
// the loader's location chains both escape "~" and "/" inside keys.
#include <gtest/gtest.h>

#include "platform/content/ContentDetail.h"
#include "platform/content/JsonDoc.h"

using namespace platform::content_detail;

namespace {

class JsonPointers : public ::testing::Test {
  protected:
    // Runs before each test, so each one gets a freshly parsed document. The nodes the tests hold
    // are pointers obtained from doc, which lives as long as the fixture.
    void SetUp() override {
        std::string error;
        size_t line = 0, column = 0;
        ASSERT_TRUE(doc.Parse(R"({"a/b": [{"~x": 1}], "plain": 2})", error, line, column)) << error;
    }
    JsonDoc doc;
};

TEST_F(JsonPointers, KeysWithTildesAndSlashesAreEscaped) {
    const JsonNode* list = doc.root().find("a/b");
    ASSERT_NE(list, nullptr);
    const JsonNode* leaf = (*list)[0].find("~x");
    ASSERT_NE(leaf, nullptr);
    // The root prints as "/", not as an empty string.
    EXPECT_EQ(doc.root().Pointer(), "/");
    EXPECT_EQ(doc.root().find("plain")->Pointer(), "/plain");
    EXPECT_EQ(list->Pointer(), "/a~1b");
    // Traced part by part: key a/b becomes a~1b, the list index is 0, and key ~x becomes ~0x.
    EXPECT_EQ(leaf->Pointer(), "/a~1b/0/~0x");
}

TEST_F(JsonPointers, LocationsBelowANodeContinueItsPointer) {
    struct Case {
        const JsonNode* base;
        const char* expected;
    };
    // The same three steps are added to each base. From the root they give the leaf's own pointer;
    // from a/b they repeat the key, which shows that a location only extends the text and need not
    // match a real node.
    const Case cases[] = {
        {&doc.root(), "/a~1b/0/~0x"},
        {doc.root().find("a/b"), "/a~1b/a~1b/0/~0x"},
    };
    for (const Case& c : cases) {
        Loc root;
        root.base = c.base;
        const Loc key = root.Key("a/b");
        const Loc at = key.At(0);
        EXPECT_EQ(at.Key("~x").Str(), c.expected);
    }
    // Without a base or any steps, a location prints the same as the root.
    EXPECT_EQ(Loc{}.Str(), "/");
}

}  // namespace
