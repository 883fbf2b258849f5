// What the uploader says to a server and about it: the form of one frame,
// the station's settings as the user gives them, the server's answers and
// the server's address in messages.
#include <gtest/gtest.h>

#include <QUrlQuery>

#include "share/server_answer.h"
#include "share/server_url.h"
#include "share/sids_form.h"
#include "share/station.h"

namespace orvex {
namespace {

std::string FieldOf(const QByteArray& form, const char* name) {
    return QUrlQuery(QString::fromLatin1(form))
        .queryItemValue(QString::fromLatin1(name), QUrl::FullyDecoded)
        .toStdString();
}

TEST(SidsForm, WritesTheHemispheresTheMillisecondsAndAnyCallsignSafely) {
    SharedFrame frame{std::string("\x00\xFF\x0D\x0A", 4),
                      1772366400005,
                      {"DL/AB+1&x=y", -33.8688, -0.1181, 25544}};
    const QByteArray form = SidsForm(frame);
    EXPECT_EQ(FieldOf(form, "frame"), "00FF0D0A");
    EXPECT_EQ(FieldOf(form, "timestamp"), "2026-03-01T12:00:00.005Z");
    EXPECT_EQ(FieldOf(form, "source"), "DL/AB+1&x=y");
    EXPECT_EQ(FieldOf(form, "latitude"), "33.8688S");
    EXPECT_EQ(FieldOf(form, "longitude"), "0.1181W");
    EXPECT_EQ(FieldOf(form, "noradID"), "25544");
    EXPECT_EQ(FieldOf(form, "locator"), "longLat");
    EXPECT_EQ(form.count('&'), 7);  // eight fields, none split by the callsign's & and =

    EXPECT_EQ(Degrees(0, 'N', 'S'), "0.0000N");
    EXPECT_EQ(Degrees(-0.00001, 'E', 'W'), "0.0000E");  // rounds to no side at all
    EXPECT_EQ(Degrees(179.99996, 'E', 'W'), "180.0000E");
    EXPECT_EQ(IsoUtcMilliseconds(0), "1970-01-01T00:00:00.000Z");
}

TEST(StationSettings, ReadsWhatTheUserGivesAndRefusesTheRest) {
    const auto place = ParseLocation("52.52,-13.405");
    ASSERT_TRUE(place);
    EXPECT_DOUBLE_EQ(place->latitude, 52.52);
    EXPECT_DOUBLE_EQ(place->longitude, -13.405);
    EXPECT_TRUE(ParseLocation(" -90 , 180 "));
    for (const char* bad : {"52.52", "91,0", "0,180.5", "52,13,1", "N52,E13", "1e1,2", ",", ""}) {
        EXPECT_FALSE(ParseLocation(bad)) << bad;
    }

    EXPECT_EQ(ParseNoradId("25544"), 25544u);
    EXPECT_EQ(ParseNoradId("999999999"), 999999999u);
    for (const char* bad : {"0", "-1", "+5", "12a", "1000000000", ""}) {
        EXPECT_FALSE(ParseNoradId(bad)) << bad;
    }

    EXPECT_TRUE(IsCallsign("DL1ABC/p"));
    for (const char* bad : {"", "DL1 ABC", "DL1ABC\n", "ABCDEFGHIJKLMNOPQRSTU"}) {
        EXPECT_FALSE(IsCallsign(bad)) << bad;
    }
}

TEST(ServerAnswers, AreTakenRetriedOrRefusedByTheirStatus) {
    using Kind = ServerAnswer::Kind;
    for (const int taken : {200, 201, 204}) {
        EXPECT_EQ(AnswerFrom(taken, "OK", "", "").kind, Kind::Taken) << taken;
    }
    for (const int again : {500, 502, 503, 408, 429}) {
        EXPECT_EQ(AnswerFrom(again, "", "", "").kind, Kind::TryAgain) << again;
    }
    const ServerAnswer none = AnswerFrom(0, "", "Connection refused", "");
    EXPECT_EQ(none.kind, Kind::TryAgain);
    EXPECT_EQ(none.text, "Connection refused");

    const ServerAnswer refused =
        AnswerFrom(400, "Bad Request", "", "{\"noradID\":\n  [\"unknown satellite\"]}\n");
    EXPECT_EQ(refused.kind, Kind::Refused);
    EXPECT_EQ(refused.text, "400 Bad Request: {\"noradID\": [\"unknown satellite\"]}");
    EXPECT_EQ(AnswerFrom(301, "Moved Permanently", "", "").kind, Kind::Refused);
    // A body that is no text, or too long for a message, is not shown whole.
    EXPECT_EQ(AnswerFrom(404, "Not Found", "", std::string("\x89PNG\x01", 5)).text,
              "404 Not Found");
    EXPECT_EQ(AnswerFrom(403, "", "", std::string(300, 'x')).text.size(), 3 + 2 + 200 + 3);
}

TEST(ServerUrls, NeverShowAKeyOrToken) {
    const std::string url = "https://ann:s3cret@telemetry.example.org:8443/sids/?key=abc123#top";
    EXPECT_EQ(ShownServer(url), "https://telemetry.example.org:8443/sids/");
    EXPECT_EQ(WithoutSecrets("Error transferring " + url + " - s3cret, key=abc123", url),
              "Error transferring https://...@telemetry.example.org:8443/sids/?...#top - ..., "
              "...");
    EXPECT_FALSE(ServerUrlProblem("https://db.satnogs.org/api/telemetry/"));
    EXPECT_FALSE(ServerUrlProblem("http://127.0.0.1:8080/"));
    for (const char* bad :
         {"ftp://example.org/", "db.satnogs.org/api", "https:///x", "http://a b/"}) {
        EXPECT_TRUE(ServerUrlProblem(bad)) << bad;
    }
}

}  // namespace
}  // namespace orvex
