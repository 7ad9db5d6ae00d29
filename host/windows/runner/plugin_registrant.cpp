// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "plugin_registrant.h"

#include "tidings_plugins.h"

// Each of the nine plug-ins is registered through the registrar the engine returns for that
// plug-in's own name. The calls run one after another in this order, so a new plug-in needs its
// own line here with its own name.
void RegisterPlugins(TidingsEngineRef engine) {
  RsaKeysPluginRegister(TidingsEngineGetRegistrar(engine, "rsa_keys"));
  SecureStorePluginRegister(TidingsEngineGetRegistrar(engine, "secure_store"));
  LoginBrowserPluginRegister(TidingsEngineGetRegistrar(engine, "login_browser"));
  PrintingPluginRegister(TidingsEngineGetRegistrar(engine, "printing"));
  ScreenInfoPluginRegister(TidingsEngineGetRegistrar(engine, "screen_info"));
  SharingPluginRegister(TidingsEngineGetRegistrar(engine, "sharing"));
  UrlOpenerPluginRegister(TidingsEngineGetRegistrar(engine, "url_opener"));
  WindowControlPluginRegister(TidingsEngineGetRegistrar(engine, "window_control"));
  WindowFrontPluginRegister(TidingsEngineGetRegistrar(engine, "window_front"));
}
