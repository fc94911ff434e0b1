// graphs_test.h: the graph screens on the shared headless session, with
// the start-up motion and the application's display settings and layout.
#pragma once

#include "app/graphs/graphs.h"
#include "app/model/model.h"
#include "platform/headless/headless.h"
#include "platform/surface.h"
#include "tests/support/session.h"

class GraphScreens : public HeadlessSession {
protected:
    void SetUp() override
    {
        HeadlessSession::SetUp();
        StartGraphScreens();
    }

    // script: headless input, loaded before graphics start (so "nomouse" counts).
    void StartGraphScreens(const std::string& script = "")
    {
        Restart(script);
        SetDisplayDefaults();
        SetDefaults();
        DefineGraphLayout();
    }
};

// The motion recomputed from the current parameters.
inline void Recompute()
{
    InitialConditions();
    ComputeMotion();
}
