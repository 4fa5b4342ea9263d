// SPDX-License-Identifier: MIT
#include "DefaultOutput.h"

#include <pulse/context.h>
#include <pulse/introspect.h>
#include <pulse/subscribe.h>
#include <pulse/thread-mainloop.h>
#include <pulse/timeval.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace forca {

namespace {

// After the server went away, how soon a new connection is tried.
constexpr pa_usec_t kRetryUs = 500 * PA_USEC_PER_MSEC;

// One connection for the run, on libpulse's own thread: the server tells it of every change, so
// asking for the default costs no round trip; a lost connection is made again until the server is
// back. Its callbacks run on that thread with the loop's lock held.
class Watch {
  public:
    Watch() : loop_(pa_threaded_mainloop_new()) {
        if (!loop_) {
            return;
        }
        pa_threaded_mainloop_set_name(loop_, "forca default");
        pa_threaded_mainloop_lock(loop_);
        connect();
        pa_threaded_mainloop_unlock(loop_);
        started_ = pa_threaded_mainloop_start(loop_) >= 0;
    }

    std::optional<QByteArray> name(int timeoutMs) {
        if (!started_) {
            return std::nullopt;
        }
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                          [this] { return state_ != State::Connecting; });
        if (state_ != State::Ready) {
            return std::nullopt;
        }
        return name_;
    }

  private:
    // Connecting lasts until the server has said what its default is.
    enum class State { Connecting, Ready, Gone };

    void set(State state, const QByteArray& name = {}) {
        {
            const std::lock_guard lock(mutex_);
            state_ = state;
            name_ = name;
        }
        changed_.notify_all();
    }

    void connect() {
        if (context_) {
            pa_context_set_state_callback(context_, nullptr, nullptr);
            pa_context_set_subscribe_callback(context_, nullptr, nullptr);
            pa_context_disconnect(context_);
            pa_context_unref(context_);
        }
        set(State::Connecting);
        context_ = pa_context_new(pa_threaded_mainloop_get_api(loop_), "forca");
        if (!context_) {
            lost();
            return;
        }
        pa_context_set_state_callback(context_, &Watch::onState, this);
        if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
            lost();
        }
    }

    void lost() {
        set(State::Gone);
        if (retrying_) {
            return;
        }
        retrying_ = true;
        pa_mainloop_api* api = pa_threaded_mainloop_get_api(loop_);
        timeval when{};
        pa_timeval_add(pa_gettimeofday(&when), kRetryUs);
        api->time_new(api, &when, &Watch::onRetry, this);
    }

    void ask() {
        if (pa_operation* op = pa_context_get_server_info(context_, &Watch::onInfo, this)) {
            pa_operation_unref(op);
        }
    }

    static void onState(pa_context* context, void* self) {
        auto* watch = static_cast<Watch*>(self);
        switch (pa_context_get_state(context)) {
        case PA_CONTEXT_READY:
            pa_context_set_subscribe_callback(context, &Watch::onEvent, watch);
            if (pa_operation* op =
                    pa_context_subscribe(context, PA_SUBSCRIPTION_MASK_SERVER, nullptr, nullptr)) {
                pa_operation_unref(op);
            }
            watch->ask();
            break;
        case PA_CONTEXT_FAILED:
        case PA_CONTEXT_TERMINATED:
            watch->lost();
            break;
        default:
            break;
        }
    }

    static void onInfo(pa_context*, const pa_server_info* info, void* self) {
        static_cast<Watch*>(self)->set(State::Ready, info && info->default_sink_name
                                                         ? QByteArray(info->default_sink_name)
                                                         : QByteArray());
    }

    static void onEvent(pa_context*, pa_subscription_event_type_t type, uint32_t, void* self) {
        if ((type & PA_SUBSCRIPTION_EVENT_FACILITY_MASK) == PA_SUBSCRIPTION_EVENT_SERVER) {
            static_cast<Watch*>(self)->ask();
        }
    }

    static void onRetry(pa_mainloop_api* api, pa_time_event* event, const timeval*, void* self) {
        api->time_free(event);
        auto* watch = static_cast<Watch*>(self);
        watch->retrying_ = false;
        watch->connect();
    }

    pa_threaded_mainloop* loop_;
    pa_context* context_ = nullptr;
    bool started_ = false;
    bool retrying_ = false; // on the loop's thread only
    std::mutex mutex_;
    std::condition_variable changed_;
    State state_ = State::Connecting;
    QByteArray name_;
};

} // namespace

std::optional<QByteArray> defaultOutputName(int timeoutMs) {
    // Made on first use, on the sound thread, and kept for the run: its thread may be inside a
    // callback whenever the game ends.
    static Watch* const watch = new Watch;
    return watch->name(timeoutMs);
}

} // namespace forca
