// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

/* The nine native plug-ins of the Windows program. Each library exports exactly one function,
 * which attaches the plug-in to the engine through the registrar the engine made for it. */
#ifndef TIDINGS_PLUGINS_H_
#define TIDINGS_PLUGINS_H_

#include "tidings_engine.h"

#ifdef __cplusplus
extern "C" {
#endif

#ifndef TIDINGS_PLUGIN_API
#define TIDINGS_PLUGIN_API __declspec(dllimport)
#endif

TIDINGS_PLUGIN_API void RsaKeysPluginRegister(TidingsRegistrarRef registrar);
TIDINGS_PLUGIN_API void SecureStorePluginRegister(TidingsRegistrarRef registrar);
TIDINGS_PLUGIN_API void LoginBrowserPluginRegister(TidingsRegistrarRef registrar);
TIDINGS_PLUGIN_API void PrintingPluginRegister(TidingsRegistrarRef registrar);
TIDINGS_PLUGIN_API void ScreenInfoPluginRegister(TidingsRegistrarRef registrar);
TIDINGS_PLUGIN_API void SharingPluginRegister(TidingsRegistrarRef registrar);
TIDINGS_PLUGIN_API void UrlOpenerPluginRegister(TidingsRegistrarRef registrar);
TIDINGS_PLUGIN_API void WindowControlPluginRegister(TidingsRegistrarRef registrar);
TIDINGS_PLUGIN_API void WindowFrontPluginRegister(TidingsRegistrarRef registrar);

#ifdef __cplusplus
}
#endif

#endif /* TIDINGS_PLUGINS_H_ */
