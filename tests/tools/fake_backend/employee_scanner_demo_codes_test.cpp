// The demo codes the local backend answers the scanner with, read back through the slice's own
// decoder: the pass shows every block and action kind, and every failure code is there.
#include "employee_scanner_dev_routes.h"
#include "features/employee_scanner/data/models/scan_entry_models.h"

#include <gtest/gtest.h>

using namespace tavrin::employee_scanner;
using Answer = tavrin::testing::EmployeeScannerBackendState::Answer;

// Works on the demo table directly, without a server: each entry is decoded from the map that the
// table holds.
TEST(DemoScannerCodes, ThePassShowsEveryBlockAndActionKindAndEachFailureHasACode)
{
    const auto state = demoScannerCodes(QStringLiteral("demo.tavrin.test"));
    EXPECT_EQ(state->signedHost, QStringLiteral("demo.tavrin.test"));
    const auto pass = state->codes.value(QStringLiteral("KAV-PASS-1001"));
    const ScanEntry entry = ScanEntryModel::fromMap(pass.entry).toEntity();
    EXPECT_EQ(entry.type, QStringLiteral("loyalty_pass"));
    bool metric = false, fields = false, unknown = false;
    QList<ScanIntent> intents;
    for (const ScanBlock& b : entry.blocks) {
        metric = metric || std::holds_alternative<ScanMetricBlock>(b);
        // Content of a kind the decoder doesn't know must arrive as an unknown block instead of
        // being dropped, so the demo pass carries one on purpose.
        unknown = unknown || std::holds_alternative<ScanUnknownBlock>(b);
        if (const auto* f = std::get_if<ScanFieldsBlock>(&b)) {
            fields = true;
            // Intents are gathered in the order of the blocks and of the entries within them, and
            // the comparison below depends on that order.
            for (const auto& i : f->intents)
                intents << i.intent;
        }
    }
    EXPECT_TRUE(metric && fields && unknown);
    EXPECT_EQ(intents, (QList<ScanIntent>{ScanIntent::call, ScanIntent::email, ScanIntent::viewMap}));
    ASSERT_EQ(entry.actions.size(), 2);
    EXPECT_TRUE(std::holds_alternative<ScanOpenRecordAction>(entry.actions[0]));
    EXPECT_TRUE(std::holds_alternative<ScanUnknownAction>(entry.actions[1]));

    QList<Answer> answers;
    // Collects every answer first, so several codes may share one. The check below only asks that
    // each listed kind occurs, and prints the number of a missing one.
    for (const auto& code : state->codes)
        answers << code.answer;
    for (Answer a : {Answer::bare, Answer::enveloped, Answer::notFoundJson, Answer::notFoundHtml, Answer::conflict,
                     Answer::unprocessable, Answer::serverError, Answer::slow})
        EXPECT_TRUE(answers.contains(a)) << int(a);
    // An entry of version 2 must keep its number through decoding.
    EXPECT_EQ(ScanEntryModel::fromMap(state->codes.value(QStringLiteral("KAV-NEW-2")).entry).version, 2);
}
