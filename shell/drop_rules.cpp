/*
 * Sorts dropped file names by suffix, compared in upper case, into function files (.FX),
 * configuration files (.CWF) and others, and turns one or two names into the files to read or into
 * a catalogue message that refuses the drop.
 */
#include "shell/drop_rules.h"

#include <QFileInfo>

#include "model/catalogue_numbers.h"

namespace {

enum class DropKind { function, config, other };

DropKind KindOf(const std::string& name) {
    // QFileInfo takes the part after the last dot, so "a.b.fx" counts as a function file and a
    // name with no dot as other.
    const QString suffix = QFileInfo(QString::fromStdString(name)).suffix().toUpper();
    if (suffix == "FX") return DropKind::function;
    if (suffix == "CWF") return DropKind::config;
    return DropKind::other;
}

}  // namespace

DropPlan PlanDrop(const std::vector<std::string>& names) {
    DropPlan plan;
    if (names.size() == 1) {
        switch (KindOf(names[0])) {
            case DropKind::function:
                plan.functionFile = names[0];
                break;
            case DropKind::config:
                plan.configFile = names[0];
                break;
            case DropKind::other:
                plan.message = kDropOtherKind;
        }
    } else if (names.size() == 2) {
        const DropKind first = KindOf(names[0]);
        const DropKind second = KindOf(names[1]);
        if (first == DropKind::function && second == DropKind::config) {
            plan.functionFile = names[0];
            plan.configFile = names[1];
        } else if (first == DropKind::config && second == DropKind::function) {
            plan.functionFile = names[1];
            plan.configFile = names[0];
        } else {
            plan.message = kDropInvalid;
        }
    } else {
        // An empty list also lands here and gets kDropTooMany.
        plan.message = kDropTooMany;
    }
    return plan;
}
