/*
 * Checks how command line text becomes connect requests for a left and a right side. A table runs
 * single targets through parseTarget, which tries stored sites, colon forms, ftp addresses and
 * bare host names, and either yields a request or a refusal text. Further tests check that a
 * refusal does not leak password pieces and that whole argument lists are joined and then split
 * into two sides. Every test shares one site lookup and one address used as the anonymous
 * password.
 */
#include "core/connect/CommandLineTargets.h"
#include "core/sites/PasswordScrambler.h"

#include <gtest/gtest.h>

using Kind = CommandLineTargets::Kind;

namespace {

const QString kEmail = QStringLiteral("guest@example.org");

// Plays the saved site list: a request for a known name, nullopt for an unknown one, and an
// exception for a site whose password cannot be read.
std::optional<ConnectRequest> storedSites(const QString& name)
{
    // The site name stays empty here while the table expects "site1", so the parser has to fill it
    // in from the typed name.
    if (name == QLatin1String("site1"))
        return ConnectRequest{{}, "127.0.0.1", "2121", "alice", "pw1", "21", "/home"};
    if (name == QLatin1String("a[1]"))
        return ConnectRequest{{}, "127.0.0.2", "21", "bob", "p[w", "3", ""};
    if (name == QLatin1String("MySite"))
        return ConnectRequest{{}, "my.example", "21", "me", "x", "2", ""};
    // A site without a host is not usable as a site: the table expects "noip" to be taken as a
    // host name with an anonymous login, and the stored "u" and "p" to be dropped.
    if (name == QLatin1String("noip"))
        return ConnectRequest{{}, "", "21", "u", "p", "3", ""};
    if (name == QLatin1String("badpass"))
        throw ScrambleError();
    return std::nullopt;
}

struct Row {
    const char* target;
    std::optional<Kind> kind;  // nullopt: refused
    ConnectRequest expected;
};

}

TEST(CommandLineTargets, OneTargetTable)
{
    // The expected values run site name, host, port, user, password, options, start path. Omitted
    // parts become port 21, options "3" and an empty path. In the colon form everything after the
    // fourth colon is the path, so "/a:b" keeps its colon, but it must begin with a slash. In an
    // address the user ends at the first colon and the "@" closes the password, which is why "p:q"
    // is accepted there and "pa:ss" in the colon form is not.
    const Row rows[] = {
        {"site1", Kind::Site, {"site1", "127.0.0.1", "2121", "alice", "pw1", "21", "/home"}},
        {"a[1]", Kind::Site, {"a[1]", "127.0.0.2", "21", "bob", "p[w", "3", ""}},
        {"h:u:p", Kind::ColonForm, {"h", "h", "21", "u", "p", "3", ""}},
        {"h:u:p:", Kind::ColonForm, {"h", "h", "21", "u", "p", "3", ""}},
        {"h:u:p:2121:/pub/incoming", Kind::ColonForm, {"h", "h", "2121", "u", "p", "3", "/pub/incoming"}},
        {"h:u:p:2121:/a:b", Kind::ColonForm, {"h", "h", "2121", "u", "p", "3", "/a:b"}},
        {"h:u:p[x]:21", Kind::ColonForm, {"h", "h", "21", "u", "p[x]", "3", ""}},
        {"ftp://u:p@h:2121/pub", Kind::Address, {"h", "h", "2121", "u", "p", "3", "/pub"}},
        {"ftp://u:p@h", Kind::Address, {"h", "h", "21", "u", "p", "3", ""}},
        {"FTP://u:p@h/x", Kind::Address, {"h", "h", "21", "u", "p", "3", "/x"}},
        {"ftp://u:p:q@h", Kind::Address, {"h", "h", "21", "u", "p:q", "3", ""}},
        {"ftp://u:p@h/dir:x", Kind::Address, {"h", "h", "21", "u", "p", "3", "/dir:x"}},
        {"ftp://h/pub", Kind::Address, {"h", "h", "21", "anonymous", kEmail, "3", "/pub"}},
        {"ftp.example.org", Kind::BareHost, {"ftp.example.org", "ftp.example.org", "21", "anonymous", kEmail, "3", ""}},
        {"noip", Kind::BareHost, {"noip", "noip", "21", "anonymous", kEmail, "3", ""}},
        // Not supported or split wrongly by a password holding a separator: refused.
        {"h:2121", std::nullopt, {}},
        {"h:u:pa:ss", std::nullopt, {}},     // the tail of "pa:ss" would be the port
        {"h:u:p:4:rest", std::nullopt, {}},  // ... or the start path
        {"h:u:p:70000", std::nullopt, {}},
        {"h:u:p:0", std::nullopt, {}},
        {":u:p", std::nullopt, {}},
        {"ftp://u:p@ss@h", std::nullopt, {}},  // the tail of "p@ss" would be the host
        {"ftp://u:p@ss:21@h", std::nullopt, {}},
        {"ftp://u@h", std::nullopt, {}},
        {"ftp://u:p@h:x1/pub", std::nullopt, {}},
        {"ftp://u:p@", std::nullopt, {}},
        {"x ftp://u:p@h", std::nullopt, {}},
        {"<Work>ServerA", std::nullopt, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.target);
        const auto parsed = CommandLineTargets::parseTarget(QString::fromUtf8(row.target), storedSites, kEmail);
        // A refused row has no expected request to compare; it needs a missing target together
        // with a reason to show.
        if (!row.kind) {
            EXPECT_FALSE(parsed.target.has_value());
            EXPECT_FALSE(parsed.refusal.isEmpty());
            continue;
        }
        // Has to be an ASSERT, since the next line dereferences the target.
        ASSERT_TRUE(parsed.target.has_value()) << parsed.refusal.toStdString();
        const ConnectRequest& got = parsed.target->request;
        EXPECT_EQ(parsed.target->kind, *row.kind);
        EXPECT_EQ(got.siteName, row.expected.siteName);
        EXPECT_EQ(got.host, row.expected.host);
        EXPECT_EQ(got.port, row.expected.port);
        EXPECT_EQ(got.user, row.expected.user);
        EXPECT_EQ(got.password, row.expected.password);
        EXPECT_EQ(got.options, row.expected.options);
        EXPECT_EQ(got.startPath, row.expected.startPath);
    }
}

// The refusal line goes to the console: no part of a password may show in it.
TEST(CommandLineTargets, RefusalNeverShowsThePassword)
{
    // Each password is "Zq" and "9Wx" around a separator. Splitting there puts one half where a
    // port, path or host belongs, so a message quoting the bad part would reveal it; both halves
    // are searched for.
    for (const char* target : {"h:u:Zq:9Wx", "ftp://u:Zq@9Wx@h", "h:u:Zq:1:9Wx", "h:u:Zq:9Wx:/d"}) {
        const auto parsed = CommandLineTargets::parseTarget(QString::fromUtf8(target), storedSites, kEmail);
        ASSERT_FALSE(parsed.target.has_value()) << target;
        for (const char* fragment : {"Zq", "9Wx"})
            EXPECT_FALSE(parsed.refusal.contains(QString::fromUtf8(fragment))) << parsed.refusal.toStdString();
    }
    // The lookup throws for this name. The parser must turn that into a refusal that names the
    // site, not let the exception out.
    const auto unreadable = CommandLineTargets::parseTarget("badpass", storedSites, kEmail);
    EXPECT_FALSE(unreadable.target.has_value());
    EXPECT_TRUE(unreadable.refusal.contains("badpass"));
}

TEST(CommandLineTargets, ArgumentsJoinAndSplitAtTheFirstSemicolon)
{
    struct Case {
        QStringList args;
        QString leftHost, rightHost;  // empty: no target on that side
        QString rightPath;
    };
    // Arguments are joined without a space, so "My" and "Site" find "MySite". In the third case
    // the right side must not inherit "/pub" from the left. In the fifth the right text is
    // "x:y:z;w", whose second semicolon belongs to the password.
    const Case cases[] = {
        {{"My", "Site"}, "my.example", "", ""},
        {{"site1;h:u:p"}, "127.0.0.1", "h", ""},
        {{"h:u:p:21:/pub;", "other"}, "h", "other", ""},  // the right target gets fresh values
        {{";h"}, "", "", ""},                             // empty left ends the routine
        {{"h:u:p;x:y:z;w"}, "h", "x", ""},                // only the first ";" separates
        {{"h:u:pa:ss;h2"}, "", "", ""},                   // refused left: nothing connects
        {{}, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join("|").toStdString());
        const auto parsed = CommandLineTargets::parse(c.args, storedSites, kEmail);
        // A missing target becomes a null QString, which compares equal to the empty text in the
        // table.
        EXPECT_EQ(parsed.left.target ? parsed.left.target->request.host : QString(), c.leftHost);
        EXPECT_EQ(parsed.right.target ? parsed.right.target->request.host : QString(), c.rightHost);
        // The path can be compared only when the right side has a target.
        if (parsed.right.target) {
            EXPECT_EQ(parsed.right.target->request.startPath, c.rightPath);
        }
    }
}
