// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef RUNNER_PLUGIN_REGISTRANT_H_
#define RUNNER_PLUGIN_REGISTRANT_H_

#include "tidings_engine.h"

// Attaches the nine native plug-ins to the engine, each once, in a fixed order.
void RegisterPlugins(TidingsEngineRef engine);

#endif  // RUNNER_PLUGIN_REGISTRANT_H_
