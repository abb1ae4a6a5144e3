/*
 * Repeats an attempt with the failure moved one operation later each time, until the attempt
 * reports that its failure never came about.
 */
#include "tests/support/failures.h"

#include <gtest/gtest.h>

#include "platform/console.h"

void WithEachFailure(const std::function<bool(const Failure&)>& attempt, std::initializer_list<Operation> operations) {
    int points = 0;
    for (const Operation operation : operations) {
        for (const bool lasting : {false, true}) {
            for (int number = 1; !testing::Test::HasFailure(); ++number, ++points) {
                SCOPED_TRACE(Format("%s %d%s", operation == Operation::File ? "file operation" : "allocation", number,
                                    lasting ? " and all after it" : ""));
                if (!attempt({operation, number, lasting}))
                    break;
            }
        }
    }
    // An attempt that met no failure at all has proved nothing, so that fails the test too.
    EXPECT_TRUE(points > 0 || testing::Test::HasFailure());
    Print("%d failure points tried\n", points);
}
