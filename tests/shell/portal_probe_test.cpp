// SPDX-License-Identifier: MIT
// The portal's answer as dbus-send gives it, read: only a clear "no such thing" leaves the keys
// to X11 without the module, only a version of 1 or later is an offer, anything else is asked
// again by the module itself.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "shell/portal_probe.h"
#include "support/case_names.h"

namespace perchly {
namespace {

using test::PrintTo;

struct AnswerCase {
  const char* name;
  int exitCode;
  std::string out, err;
  PortalOffer offer;
};

class PortalAnswer : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(PortalAnswer, IsReadAsItSays) {
  const AnswerCase& c = GetParam();
  EXPECT_EQ(portalOfferOf(c.exitCode, QByteArray::fromStdString(c.out), QByteArray::fromStdString(c.err)),
            c.offer);
}

const std::string kNoInterface =
    "Error org.freedesktop.DBus.Error.InvalidArgs: No such interface "
    "\"org.freedesktop.portal.GlobalShortcuts\"\n";

const AnswerCase kAnswers[] = {
    {"VersionOne", 0, "   variant       uint32 1\n", "", PortalOffer::Offered},
    {"VersionTwo", 0, "   variant       uint32 2\n", "", PortalOffer::Offered},
    {"VersionZero", 0, "   variant       uint32 0\n", "", PortalOffer::Absent},
    {"NoSuchInterface", 1, "", kNoInterface, PortalOffer::Absent},
    {"NoPortal", 1, "",
     "Error org.freedesktop.DBus.Error.ServiceUnknown: The name org.freedesktop.portal.Desktop was not "
     "provided by any .service files\n",
     PortalOffer::Absent},
    {"NoSuchProperty", 1, "", "Error org.freedesktop.DBus.Error.UnknownProperty: no such property\n",
     PortalOffer::Absent},
    {"NoSuchMethod", 1, "", "Error org.freedesktop.DBus.Error.UnknownMethod: no Get\n", PortalOffer::Absent},
    {"NoAnswer", 1, "", "Error org.freedesktop.DBus.Error.NoReply: Did not receive a reply\n",
     PortalOffer::Unknown},
    {"AccessDenied", 1, "", "Error org.freedesktop.DBus.Error.AccessDenied: no\n", PortalOffer::Unknown},
    {"FailedWithoutAnError", 1, "", "", PortalOffer::Unknown},
    {"FailedWithAnOffer", 1, "   variant       uint32 1\n", "", PortalOffer::Unknown},
    {"VersionAsText", 0, "   variant       one\n", "", PortalOffer::Unknown},
    {"VersionOfAnotherType", 0, "   variant       int32 1\n", "", PortalOffer::Unknown},
    {"VersionPastUint32", 0, "   variant       uint32 4294967296\n", "", PortalOffer::Unknown},
    {"HugeNumber", 0, "   variant       uint32 99999999999999999999\n", "", PortalOffer::Unknown},
    {"JunkAfterTheVersion", 0, "   variant       uint32 1 2\n", "", PortalOffer::Unknown},
    {"TwoAnswers", 0, "   variant       uint32 1\n   variant       uint32 1\n", "", PortalOffer::Unknown},
    {"NothingSaid", 0, "", "", PortalOffer::Unknown},
    {"NegativeVersion", 0, "   variant       uint32 -1\n", "", PortalOffer::Unknown},
    {"ErrorOnALaterLine", 1, "", "dbus-send: a warning\n" + kNoInterface, PortalOffer::Absent},
    {"ErrorInsideALine", 1, "", "see " + kNoInterface, PortalOffer::Unknown},
    {"ErrorWithoutAName", 1, "", "Error : nothing\n", PortalOffer::Unknown},
    {"WordsRunTogether", 0, "variantuint32 1\n", "", PortalOffer::Unknown},
    {"AbsentNameInsideAnotherError", 1, "",
     "Error org.freedesktop.DBus.Error.Failed: org.freedesktop.DBus.Error.InvalidArgs\n",
     PortalOffer::Unknown},
};

INSTANTIATE_TEST_SUITE_P(Answers, PortalAnswer, ::testing::ValuesIn(kAnswers), test::CaseName<AnswerCase>);

}  // namespace
}  // namespace perchly
