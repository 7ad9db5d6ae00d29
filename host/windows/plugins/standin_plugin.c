// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

/* Stand-in for one native plug-in: it attaches to the engine the way the real one does, by
 * listening on its channel, and answers every message with an empty reply. Built once per
 * plug-in, with the registration function and channel names given by the build. */
#define TIDINGS_PLUGIN_API __declspec(dllexport)
#include "tidings_plugins.h"

static TidingsRegistrarRef attached;

static void on_message(const char* channel, const uint8_t* message, size_t size, void* user_data) {
  (void)message;
  (void)size;
  (void)user_data;
  TidingsRegistrarSend(attached, channel, NULL, 0);
}

void TIDINGS_PLUGIN_REGISTER(TidingsRegistrarRef registrar) {
  attached = registrar;
  TidingsRegistrarSetMessageHandler(registrar, TIDINGS_PLUGIN_CHANNEL, on_message, NULL);
}
