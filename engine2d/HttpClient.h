// The engine's HTTP client on libcurl. Queued requests (send) run one at a time, in order, on
// one worker thread that owns the queue; immediate requests (sendImmediate) each run on a
// thread of their own, side by side. Completion callbacks run on the main thread, inside
// dispatchResponseCallbacks(), which the client registers as a frame hook of the director.
//
// A request is retained from sending until its callback has run; its target is retained by
// the request (see HttpRequest). Failure = the transfer did not complete, or status >= 400, or
// the body crossed the request's size limit or could not be written to its response file.
// The read time-out means "no byte arrived for that long", measured by the client's own clock
// (a slow large body still arrives). Redirects are followed, to http and https only. Every call except the worker
// internals is made on the main thread.
#pragma once
#include <atomic>
#include <condition_variable>
#include <deque>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine2d/HttpRequest.h"
#include "engine2d/HttpResponse.h"

namespace e2d {

class HttpClient {
public:
    static HttpClient* getInstance();        // created on first use
    static HttpClient* existingInstance();   // nullptr while nobody used the client
    // Cancels running transfers, joins the workers and drops pending callbacks (their
    // requests and targets are released). The next getInstance() starts afresh.
    static void destroyInstance();

    void send(HttpRequest* request);            // queued: one at a time, in order
    void sendImmediate(HttpRequest* request);   // at once, on a worker of its own

    // Time-outs in seconds, taken by a request at the moment it is sent (defaults 30 and 60;
    // a read time-out of 0 turns the check off).
    void setTimeoutForConnect(int seconds) { connectTimeout_ = seconds; }
    int getTimeoutForConnect() const { return connectTimeout_; }
    void setTimeoutForRead(int seconds) { readTimeout_ = seconds; }
    int getTimeoutForRead() const { return readTimeout_; }

    // Runs the callbacks of the transfers finished so far, in the order they finished.
    void dispatchResponseCallbacks();
    // True from send until the request's callback has run.
    bool hasPendingRequests() const { return outstanding_ > 0; }
    // Dispatches until nothing is pending or `seconds` passed; true when idle (for tests and
    // the headless driver).
    bool waitForIdle(double seconds);

    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

private:
    struct Job {
        HttpResponse* response;   // owns a reference to the request
        std::string url;
        HttpRequest::Type type;
        std::vector<char> body;
        int connectTimeout, readTimeout;
    };
    struct ImmediateWorker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> finished;
    };

    HttpClient();
    ~HttpClient();
    Job makeJob(HttpRequest* request);
    void runJob(Job& job);   // on a worker: transfer, then hand over
    void queueLoop();
    void reapFinishedWorkers();
    void stopWorkers();      // cancel and join; pending objects stay untouched
    void releasePending();   // main thread: drop what never reached a callback
    friend struct HttpClientReaper;

    int connectTimeout_ = 30, readTimeout_ = 60;
    int outstanding_ = 0;                 // main thread only
    int frameHook_ = 0, busyCheck_ = 0;   // registrations with the director
    std::atomic<bool> stopping_{false};

    std::mutex mutex_;   // guards queue_ and done_
    std::condition_variable queueReady_;
    std::deque<Job> queue_;
    std::vector<HttpResponse*> done_;
    std::thread queueWorker_;
    std::list<ImmediateWorker> immediate_;
};

}   // namespace e2d
