#include "HttpClient.h"

#include <chrono>
#include <cstdio>

#include <curl/curl.h>

#include "engine2d/Director.h"

namespace e2d {

namespace {

HttpClient* instance = nullptr;

using Clock = std::chrono::steady_clock;

// Where one transfer's body goes, how much of it may come, and when a byte last arrived. Used
// by the worker that runs the transfer only.
struct Transfer {
    std::vector<char>* memory = nullptr;   // the body, when no file was named
    std::FILE* file = nullptr;             // the response file, when one was named
    uint64_t received = 0, limit = 0;
    bool overLimit = false, writeFailed = false, timedOut = false;
    int readTimeout = 0;   // seconds without a byte; 0 = no check
    Clock::time_point lastByte = Clock::now();
    const std::atomic<bool>* stopping = nullptr;
    HttpRequest* request = nullptr;   // told how far the body has come
};

size_t takeBody(char* data, size_t size, size_t count, void* userData) {
    auto* t = static_cast<Transfer*>(userData);
    size_t n = size * count;
    t->lastByte = Clock::now();
    if (t->limit && t->received + n > t->limit) {
        t->overLimit = true;
        return 0;   // aborts the transfer
    }
    if (t->file) {
        if (std::fwrite(data, 1, n, t->file) != n) {
            t->writeFailed = true;
            return 0;
        }
    } else {
        t->memory->insert(t->memory->end(), data, data + n);
    }
    t->received += n;
    return n;
}

size_t takeHeader(char*, size_t size, size_t count, void* userData) {
    static_cast<Transfer*>(userData)->lastByte = Clock::now();
    return size * count;
}

// Called several times a second while the transfer runs (the worker polls at least every
// 100 ms): passes on the progress (libcurl's total is 0 while no length is known), aborts when
// the client shuts down or when no byte arrived for the read time-out, measured on the
// client's own clock.
int watchTransfer(void* clientp, curl_off_t total, curl_off_t, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(clientp);
    t->request->setProgress(t->received, total > 0 ? int64_t(total) : -1);
    if (t->stopping->load()) return 1;
    if (t->readTimeout > 0 && Clock::now() - t->lastByte >= std::chrono::seconds(t->readTimeout)) {
        t->timedOut = true;
        return 1;
    }
    return 0;
}

// Runs one easy handle to its end on a multi handle of its own, polling at most 100 ms at a
// time so that the progress callback keeps its clock going while nothing arrives.
CURLcode perform(CURL* curl) {
    CURLM* multi = curl_multi_init();
    if (!multi) return CURLE_OUT_OF_MEMORY;
    CURLcode result = CURLE_FAILED_INIT;
    if (curl_multi_add_handle(multi, curl) == CURLM_OK) {
        int running = 1;
        while (running) {
            if (curl_multi_perform(multi, &running) != CURLM_OK) break;
            if (running && curl_multi_poll(multi, nullptr, 0, 100, nullptr) != CURLM_OK) break;
        }
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left))
            if (message->msg == CURLMSG_DONE) result = message->data.result;
        curl_multi_remove_handle(multi, curl);
    }
    curl_multi_cleanup(multi);
    return result;
}

}   // namespace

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
               request->getRequestData(), connectTimeout_,   readTimeout_};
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
    HttpRequest* request = response->getHttpRequest();
    char error[CURL_ERROR_SIZE] = {0};
    CURLcode result = CURLE_FAILED_INIT;
    long code = 0;

    Transfer transfer;
    transfer.memory = response->getResponseData();
    transfer.limit = request->getMaxResponseSize();
    transfer.readTimeout = job.readTimeout;
    transfer.stopping = &stopping_;
    transfer.request = request;
    const std::string& file = request->getResponseFile();
    bool fileOpened = file.empty() || (transfer.file = std::fopen(file.c_str(), "wb")) != nullptr;

    CURL* curl = fileOpened ? curl_easy_init() : nullptr;
    if (curl) {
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
        // A declared size over the limit is refused before the first byte of the body.
        if (transfer.limit) curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(transfer.limit));
        // The read time-out is watched by watchTransfer, not by libcurl's low-speed check,
        // which averages over a window and fires seconds late.
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, watchTransfer);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, takeBody);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
        curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, takeHeader);
        curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
        if (job.type == HttpRequest::Type::POST) {
            curl_easy_setopt(curl, CURLOPT_POST, 1L);
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(job.body.size()));
            curl_easy_setopt(curl, CURLOPT_POSTFIELDS, job.body.empty() ? "" : job.body.data());
        } else {
            curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
        }
        result = perform(curl);
        request->setProgress(transfer.received, request->getExpectedBytes());
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
        curl_easy_cleanup(curl);
        curl_slist_free_all(headers);
    }
    bool created = transfer.file != nullptr;
    if (created && std::fclose(transfer.file) != 0) transfer.writeFailed = true;

    std::string message;
    if (!fileOpened || transfer.writeFailed) message = "cannot write the answer to " + file;
    else if (transfer.timedOut) message = "read time-out: no data for " + std::to_string(job.readTimeout) + " s";
    else if (transfer.overLimit || result == CURLE_FILESIZE_EXCEEDED)
        message = "answer larger than " + std::to_string(transfer.limit) + " bytes";
    else if (result != CURLE_OK) message = error[0] ? error : curl_easy_strerror(result);
    else if (code >= 400) message = "HTTP status " + std::to_string(code);
    bool succeed = message.empty();
    if (!succeed && created) std::remove(file.c_str());   // a failed answer leaves no file
    response->setResponseSize(transfer.received);
    response->setResult(succeed, code, message);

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
        request->clearResponseCallback();   // releases the target
        response->release();                // and with it the client's hold on the request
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

}   // namespace e2d
