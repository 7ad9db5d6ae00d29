// SPDX-FileCopyrightText: 2026 The Tidings developers
// SPDX-License-Identifier: GPL-3.0-or-later

/* The rendering engine's plain C interface, as the Windows runner and the plug-ins see it.
 *
 * The engine is an outside library: the runner depends on nothing but these functions, so a
 * newer engine, or the small stand-in engine the tests use, drops in behind the same names.
 * Texts handed to the engine are UTF-8 unless they are file paths, which stay UTF-16 so that
 * any path Windows accepts also reaches the engine unchanged. */
#ifndef TIDINGS_ENGINE_H_
#define TIDINGS_ENGINE_H_

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>
#include <windows.h>

#ifdef __cplusplus
extern "C" {
#endif

#ifdef TIDINGS_ENGINE_IMPLEMENTATION
#define TIDINGS_ENGINE_API __declspec(dllexport)
#else
#define TIDINGS_ENGINE_API __declspec(dllimport)
#endif

typedef struct TidingsEngine* TidingsEngineRef;
typedef struct TidingsViewController* TidingsViewControllerRef;
typedef struct TidingsView* TidingsViewRef;
typedef struct TidingsRegistrar* TidingsRegistrarRef;

/* What the engine needs to start the compiled application. Relative paths are resolved against
 * the folder of the running program, never against the working directory. */
typedef struct {
  const wchar_t* assets_path;
  const wchar_t* icu_data_path;
  const wchar_t* app_library_path;
  /* The application's entry point; NULL or empty for its default one. */
  const char* entrypoint;
  int entrypoint_argc;
  const char** entrypoint_argv;
} TidingsEngineProperties;

/* NULL when the engine cannot start (missing files, no graphics device). */
TIDINGS_ENGINE_API TidingsEngineRef TidingsEngineCreate(const TidingsEngineProperties* properties);
/* Only for an engine that no view controller owns. */
TIDINGS_ENGINE_API bool TidingsEngineDestroy(TidingsEngineRef engine);

/* The registrar through which the named plug-in attaches to the engine. */
TIDINGS_ENGINE_API TidingsRegistrarRef TidingsEngineGetRegistrar(TidingsEngineRef engine,
                                                                 const char* plugin_name);

typedef void (*TidingsFrameCallback)(void* user_data);
/* Calls back once, on the thread that created the view, after the next frame is on the view. */
TIDINGS_ENGINE_API void TidingsEngineSetNextFrameCallback(TidingsEngineRef engine,
                                                          TidingsFrameCallback callback,
                                                          void* user_data);
TIDINGS_ENGINE_API void TidingsEngineReloadSystemFonts(TidingsEngineRef engine);

/* Creates the view, sized in physical pixels, and takes ownership of the engine; on failure
 * (NULL) the engine still belongs to the caller. */
TIDINGS_ENGINE_API TidingsViewControllerRef TidingsViewControllerCreate(int width, int height,
                                                                        TidingsEngineRef engine);
/* Destroys the view and the engine it owns. */
TIDINGS_ENGINE_API void TidingsViewControllerDestroy(TidingsViewControllerRef controller);
TIDINGS_ENGINE_API TidingsViewRef TidingsViewControllerGetView(TidingsViewControllerRef controller);
TIDINGS_ENGINE_API void TidingsViewControllerForceRedraw(TidingsViewControllerRef controller);
/* Offers a message of the top-level window; true when the engine handled it, with *result set. */
TIDINGS_ENGINE_API bool TidingsViewControllerHandleTopLevelWindowProc(
    TidingsViewControllerRef controller, HWND window, UINT message, WPARAM wparam, LPARAM lparam,
    LRESULT* result);

TIDINGS_ENGINE_API HWND TidingsViewGetWindow(TidingsViewRef view);

/* The DPI the engine renders at on that monitor (96 is 100 %). */
TIDINGS_ENGINE_API UINT TidingsGetDpiForMonitor(HMONITOR monitor);
/* After the process's standard streams were reopened, makes the engine write to them too. */
TIDINGS_ENGINE_API void TidingsResyncOutputStreams(void);

/* Messaging between the application and the plug-ins, by channel name. */
typedef void (*TidingsMessageHandler)(const char* channel, const uint8_t* message, size_t size,
                                      void* user_data);
TIDINGS_ENGINE_API void TidingsRegistrarSetMessageHandler(TidingsRegistrarRef registrar,
                                                          const char* channel,
                                                          TidingsMessageHandler handler,
                                                          void* user_data);
TIDINGS_ENGINE_API bool TidingsRegistrarSend(TidingsRegistrarRef registrar, const char* channel,
                                             const uint8_t* message, size_t size);

#ifdef __cplusplus
}
#endif

#endif /* TIDINGS_ENGINE_H_ */
