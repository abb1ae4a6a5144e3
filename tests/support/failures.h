// Trying every point at which a piece of work can fail.
#pragma once

#include <functional>

#include "tests/support/scripted_host.h"

struct Failure {
    Operation operation;
    int number;
    bool lasting;  // all later operations of the kind fail too

    void Arm(ScriptedHost& host) const { lasting ? host.FailFrom(operation, number) : host.Fail(operation, number); }
};

// Makes an attempt for each file operation and each budgeted allocation, once failing alone and once for good. The
// attempt gives whether its failure came about; the last of each series is one in which nothing fails.
void WithEachFailure(const std::function<bool(const Failure&)>& attempt,
                     std::initializer_list<Operation> operations = {Operation::File, Operation::Allocation});
