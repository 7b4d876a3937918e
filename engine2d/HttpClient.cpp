#include "HttpClient.h"

#include <chrono>

#include <curl/curl.h>

#include "engine2d/Director.h"

namespace e2d {

namespace {

HttpClient* instance = nullptr;

size_t appendBody(char* data, size_t size, size_t count, void* userData) {
    auto* out = static_cast<std::vector<char>*>(userData);
    out->insert(out->end(), data, data + size * count);
    return size * count;
}

// Aborts the transfer (returns non-zero) once the client is shutting down.
int checkStopping(void* clientp, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<std::atomic<bool>*>(clientp)->load() ? 1 : 0;
}

}  // namespace

// Joins the workers at program exit. It does not release pending objects: their destructors
// might reach parts of the program that are already gone.
struct HttpClientReaper {
    ~HttpClientReaper() {
        if (instance) instance->stopWorkers();
    }
};
static HttpClientReaper reaper;

HttpClient* HttpClient::getInstance() {
    if (!instance) instance = new HttpClient();
    return instance;
}

HttpClient* HttpClient::existingInstance() { return instance; }

void HttpClient::destroyInstance() {
    if (!instance) return;
    instance->stopWorkers();
    instance->releasePending();
    delete instance;
    instance = nullptr;
}

// The director's frame loop delivers the callbacks; its busy check lets the headless driver
// pace frames to real time while something is outstanding.
HttpClient::HttpClient() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    Director* director = Director::getInstance();
    frameHook_ = director->addFrameHook([this] { dispatchResponseCallbacks(); });
    busyCheck_ = director->addBusyCheck([this] { return hasPendingRequests(); });
}

HttpClient::~HttpClient() {
    Director* director = Director::getInstance();
    director->removeFrameHook(frameHook_);
    director->removeBusyCheck(busyCheck_);
    curl_global_cleanup();
}

HttpClient::Job HttpClient::makeJob(HttpRequest* request) {
    ++outstanding_;
    return Job{new HttpResponse(request), request->getUrl(), request->getRequestType(),
               request->getRequestData(), connectTimeout_, readTimeout_};
}

void HttpClient::send(HttpRequest* request) {
    if (!request) return;
    Job job = makeJob(request);
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(job));
    if (!queueWorker_.joinable()) queueWorker_ = std::thread(&HttpClient::queueLoop, this);
    queueReady_.notify_one();
}

void HttpClient::sendImmediate(HttpRequest* request) {
    if (!request) return;
    reapFinishedWorkers();
    auto finished = std::make_shared<std::atomic<bool>>(false);
    std::thread thread([this, job = makeJob(request), finished]() mutable {
        runJob(job);
        finished->store(true);
    });
    immediate_.push_back({std::move(thread), finished});
}

void HttpClient::queueLoop() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            queueReady_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        runJob(job);
    }
}

void HttpClient::runJob(Job& job) {
    HttpResponse* response = job.response;
    std::vector<char>& body = *response->getResponseData();
    char error[CURL_ERROR_SIZE] = {0};
    CURLcode result = CURLE_FAILED_INIT;
    long code = 0;

    if (CURL* curl = curl_easy_init()) {
        curl_slist* headers = curl_slist_append(nullptr, "Expect:");
        curl_easy_setopt(curl, CURLOPT_URL, job.url.c_str());
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 10L);
#if LIBCURL_VERSION_NUM >= 0x075500
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS, long(CURLPROTO_HTTP | CURLPROTO_HTTPS));
        curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS, long(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, long(job.connectTimeout));
        // "No data for readTimeout seconds": below 1 byte/s for that long. A whole-transfer cap
        // (CURLOPT_TIMEOUT) would cut off a large package on a slow link.
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, long(job.readTimeout));
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, checkStopping);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &stopping_);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendBody);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
        if (job.type == HttpRequest::Type::POST) {
            curl_easy_setopt(curl, CURLOPT_POST, 1L);
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(job.body.size()));
            curl_easy_setopt(curl, CURLOPT_POSTFIELDS, job.body.empty() ? "" : job.body.data());
        } else {
            curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
        }
        result = curl_easy_perform(curl);
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
        curl_easy_cleanup(curl);
        curl_slist_free_all(headers);
    }

    std::string message;
    if (result != CURLE_OK)
        message = error[0] ? error : curl_easy_strerror(result);
    else if (code >= 400)
        message = "HTTP status " + std::to_string(code);
    response->setResult(result == CURLE_OK && code < 400, code, message);

    std::lock_guard lock(mutex_);
    done_.push_back(response);
}

void HttpClient::dispatchResponseCallbacks() {
    reapFinishedWorkers();
    std::vector<HttpResponse*> finished;
    {
        std::lock_guard lock(mutex_);
        finished.swap(done_);
    }
    for (HttpResponse* response : finished) {
        HttpRequest* request = response->getHttpRequest();
        HttpRequest::Callback callback = request->getCallback();
        if (callback) callback(this, response);
        request->clearResponseCallback();  // releases the target
        response->release();               // and with it the client's hold on the request
        --outstanding_;
    }
}

bool HttpClient::waitForIdle(double seconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        dispatchResponseCallbacks();
        if (!hasPendingRequests()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

void HttpClient::reapFinishedWorkers() {
    for (auto it = immediate_.begin(); it != immediate_.end();) {
        if (it->finished->load()) {
            it->thread.join();
            it = immediate_.erase(it);
        } else {
            ++it;
        }
    }
}

void HttpClient::stopWorkers() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    queueReady_.notify_all();
    if (queueWorker_.joinable()) queueWorker_.join();
    for (auto& worker : immediate_) worker.thread.join();
    immediate_.clear();
}

void HttpClient::releasePending() {
    std::vector<HttpResponse*> dropped;
    {
        std::lock_guard lock(mutex_);
        dropped.swap(done_);
        for (Job& job : queue_) dropped.push_back(job.response);
        queue_.clear();
    }
    for (HttpResponse* response : dropped) {
        response->getHttpRequest()->clearResponseCallback();
        response->release();
    }
    outstanding_ = 0;
}

}  // namespace e2d
