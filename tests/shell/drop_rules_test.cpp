/*
 * Runs PlanDrop over a table of dropped path lists and checks the message number, the function
 * file and the configuration file it picks, where an empty string means nothing is taken.
 */
#include "shell/drop_rules.h"

#include <gtest/gtest.h>

namespace {

TEST(PlanDrop, ReadsOneFunctionFileOneConfigurationOrOneOfEach) {
    struct Case {
        std::vector<std::string> names;
        int message;
        std::string functionFile;
        std::string configFile;
    };
    // Extensions match in any case and in either order. A single name with no known extension
    // gives 27, two names that are not one of each give 28, and no names or three names give 26.
    const Case cases[] = {
        {{"/d/a.fx"}, 0, "/d/a.fx", ""},
        {{"/d/a.Fx"}, 0, "/d/a.Fx", ""},
        {{"/d/a.cwf"}, 0, "", "/d/a.cwf"},
        {{"/d/a.txt"}, 27, "", ""},
        {{"/d/fx"}, 27, "", ""},
        {{"/d/a.fx", "/d/b.cwf"}, 0, "/d/a.fx", "/d/b.cwf"},
        {{"/d/b.CWF", "/d/a.fx"}, 0, "/d/a.fx", "/d/b.CWF"},
        {{"/d/a.fx", "/d/b.fx"}, 28, "", ""},
        {{"/d/a.fx", "/d/b.txt"}, 28, "", ""},
        {{}, 26, "", ""},
        {{"/d/a.fx", "/d/b.cwf", "/d/c.fx"}, 26, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.names.empty() ? "none" : c.names.front());
        const DropPlan plan = PlanDrop(c.names);
        EXPECT_EQ(plan.message, c.message);
        EXPECT_EQ(plan.functionFile, c.functionFile);
        EXPECT_EQ(plan.configFile, c.configFile);
    }
}

}  // namespace
