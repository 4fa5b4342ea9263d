// SPDX-License-Identifier: MIT
#include "DefaultOutput.h"

#include <pulse/context.h>
#include <pulse/introspect.h>
#include <pulse/mainloop.h>

#include <QElapsedTimer>

namespace forca {

namespace {

// Asks the sound server for its default sink over a short-lived connection, turning the loop by
// hand on the calling thread. The callback fills a Query on the caller's stack; connecting and
// waiting for the answer share one deadline.
struct Query {
    QByteArray name;
    bool answered = false;
};

void onServerInfo(pa_context*, const pa_server_info* info, void* data) {
    auto* query = static_cast<Query*>(data);
    // Set even without info, so a failed request ends the wait at once, with an empty name instead
    // of nullopt.
    query->answered = true;
    if (info && info->default_sink_name) {
        query->name = info->default_sink_name;
    }
}

} // namespace

std::optional<QByteArray> defaultOutputName(int timeoutMs) {
    Query query;
    pa_mainloop* loop = pa_mainloop_new();
    if (!loop) {
        return std::nullopt;
    }
    pa_context* context = pa_context_new(pa_mainloop_get_api(loop), "forca");
    QElapsedTimer clock;
    clock.start();
    // Each turn of the loop waits at most what is left of the time, so a server that accepts and
    // never answers costs `timeoutMs`, no more.
    const auto turn = [&] {
        const qint64 left = timeoutMs - clock.elapsed();
        // Prepare takes microseconds: with 300 ms allowed and 50 gone, it gets 250000. A negative
        // value would wait without end, so spent time stops here.
        if (left <= 0 || pa_mainloop_prepare(loop, int(left * 1000)) < 0 ||
            pa_mainloop_poll(loop) < 0 || pa_mainloop_dispatch(loop) < 0) {
            return false;
        }
        return true;
    };
    if (context && pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0) {
        while (pa_context_get_state(context) != PA_CONTEXT_READY &&
               PA_CONTEXT_IS_GOOD(pa_context_get_state(context)) && turn()) {
        }
        if (pa_context_get_state(context) == PA_CONTEXT_READY) {
            if (pa_operation* op = pa_context_get_server_info(context, onServerInfo, &query)) {
                while (!query.answered && turn()) {
                }
                // This does not cancel an unanswered request, but the loop is never turned again,
                // so onServerInfo cannot write to query later.
                pa_operation_unref(op);
            }
        }
        pa_context_disconnect(context);
    }
    if (context) {
        pa_context_unref(context);
    }
    pa_mainloop_free(loop);
    return query.answered ? std::optional(query.name) : std::nullopt;
}

} // namespace forca
