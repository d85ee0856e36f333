/*
 * Runs the text and path helpers over tables of inputs and expected results, with the input
 * printed when a row fails. The path helpers accept both "/" and "\" as separators and exist for
 * QString and for QByteArray; the last test covers the byte form. The rows fix the behaviour at
 * the edges, such as empty text, missing or doubled separators and replacements that create new
 * matches, so a change in one of them changes what callers get.
 */
#include "core/TextUtils.h"

#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    QString in;
    QString out;
};

// Made from a QChar because Qt decodes a narrow literal as UTF-8, where a lone FF byte is not
// valid.
const QString kFF(QChar(0xFF));

TEST(TextUtils, DigitsOnly)
{
    // Empty input gives "0", but text without any digit gives an empty result, so a caller cannot
    // count on getting a number. The byte literal is split because the "4" would otherwise join
    // the hex escape before it.
    const Case cases[] = {
        {"", "0"},
        {"1,234", "1234"},
        {"abc", ""},
        {"12 KB", "12"},
        {"1.234.567", "1234567"},
        {QString::fromUtf8("\xD9\xA3"
                           "4"),
         "4"},  // only ASCII digits count
    };
    for (const Case& c : cases)
        EXPECT_EQ(DigitsOnly(c.in), c.out) << c.in.toStdString();
}

TEST(TextUtils, ReplaceText)
{
    // Without firstOnly the search starts over after each replacement: "aaab" with "ab" by "bx"
    // goes to "aabx", "abxx" and "bxxx". That would never end when the replacement contains the
    // searched text, so then each occurrence is replaced once: "a]]b" becomes "a]]]]b".
    struct R {
        QString text, searched, replacement;
        bool firstOnly;
        QString out;
    } cases[] = {
        {"a]b]c", "]", kFF, false, "a" + kFF + "b" + kFF + "c"},
        {"a]b]c", "]", kFF, true, "a" + kFF + "b]c"},
        {"a" + kFF + "b", kFF, "]", false, "a]b"},
        {"one\r\ntwo\r\n", "\r\n", ";", false, "one;two;"},
        {"127.0.0.1", ".", ",", false, "127,0,0,1"},
        {"CWD %d;LIST %d", "%d", "/pub", true, "CWD /pub;LIST %d"},
        {"aab", "ab", "b", false, "b"},  // searched again from the start
        {"aaa", "aa", "a", false, "a"},
        {"xaabby", "ab", "", false, "xy"},  // a removal that completes another occurrence
        {"aabb", "ab", "a", false, "aa"},
        {"abc", "x", "y", false, "abc"},
        {"ABC", "b", "x", false, "ABC"},  // case-sensitive
        {"abc", "", "x", false, "abc"},   // nothing to search for
        {"", "a", "b", false, ""},
        {"a", "a", "aa", false, "aa"},  // contains the searched text: still ends
        {"xax", "a", "aXa", false, "xaXax"},
        // A longer replacement is searched again from the start too.
        {"aabb", "ab", "bx", false, "bxxb"},
        {"aaab", "ab", "bx", false, "bxxx"},
        {"aabb", "ab", "ba", false, "bbaa"},
        {"abab", "ab", "bx", false, "bxbx"},
        {"a]]b", "]", "]]", false, "a]]]]b"},  // contains the searched text: each once
        // Growth without end ("ab" by "bbaa" doubles the b's per a) gives up and replaces each once.
        {QString(40, u'a') + "b", "ab", "bbaa", false, QString(39, u'a') + "bbaa"},
    };
    for (const R& c : cases)
        EXPECT_EQ(ReplaceText(c.text, c.searched, c.replacement, c.firstOnly), c.out)
            << c.text.toStdString() << " / " << c.searched.toStdString();
}

TEST(TextUtils, LastPathPart)
{
    // The rows fit one rule: drop at most one trailing "\", then at most one trailing "/", and
    // take what follows the last separator. So "a/b/\" gives "b", while "a/b\/" loses only its "/"
    // and ends in a separator, which gives nothing. Text without a separator gives an empty
    // result, not itself.
    const Case cases[] = {
        {"/pub/incoming/", "incoming"},
        {"/pub", "pub"},
        {"/", ""},
        {"name", ""},
        {"", ""},
        {"a/b/\\", "b"},
        {"/pub//", ""},
        {"a/b\\/", ""},
        {"C:\\temp\\dir", "dir"},
        {"C:\\temp\\", "temp"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LastPathPart(c.in), c.out) << c.in.toStdString();
}

TEST(TextUtils, IncludeTrailingSlash)
{
    // In these rows the first separator in the text decides which one must stand at the end:
    // "C:\x/" starts with "\" and gets another, though it ends in "/". Text without a separator is
    // returned unchanged.
    const Case cases[] = {
        {"/pub", "/pub/"},
        {"/pub/", "/pub/"},
        {"C:\\temp", "C:\\temp\\"},
        {"C:\\temp\\", "C:\\temp\\"},
        {"/", "/"},
        {"", ""},
        {"name", "name"},
        {"\\", "\\"},
        {"C:\\x/", "C:\\x/\\"},
        {"a/b\\", "a/b\\/"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IncludeTrailingSlash(c.in), c.out) << c.in.toStdString();
}

TEST(TextUtils, ExtractParentPathAndName)
{
    // The cut comes after the last separator of either kind, which stays with the parent, so
    // parent and name together give the input. "name" is the exception: without a separator both
    // parts are empty.
    struct P {
        QString in, parent, name;
    } cases[] = {
        {"/pub/file.txt", "/pub/", "file.txt"},
        {"/pub/", "/pub/", ""},
        {"name", "", ""},
        {"", "", ""},
        {"/file", "/", "file"},
        {"C:\\dir\\f.txt", "C:\\dir\\", "f.txt"},
        {"/a\\b/c", "/a\\b/", "c"},
        {"/a/b\\c", "/a/b\\", "c"},
    };
    for (const P& c : cases) {
        EXPECT_EQ(ExtractParentPath(c.in), c.parent) << c.in.toStdString();
        EXPECT_EQ(ExtractPathName(c.in), c.name) << c.in.toStdString();
    }
}

TEST(TextUtils, PathFunctionsKeepBytes)
{
    // These bytes are not valid UTF-8. Decoding them into a QString and back would replace them,
    // so the byte versions must work without any conversion.
    const QByteArray name("/pub/caf\xE9\xFF/file\x80.txt");
    EXPECT_EQ(ExtractPathName(name), QByteArray("file\x80.txt"));
    EXPECT_EQ(ExtractParentPath(name), QByteArray("/pub/caf\xE9\xFF/"));
    EXPECT_EQ(LastPathPart(ExtractParentPath(name)), QByteArray("caf\xE9\xFF"));
    EXPECT_EQ(IncludeTrailingSlash(QByteArray("/pub")), QByteArray("/pub/"));
}

}
