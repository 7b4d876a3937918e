-- wrk script: a book package download, a POST with an empty body as the reader sends it.
--   wrk -t4 -c50 -d10s --latency -s server/bench/download.lua http://127.0.0.1:8770/shucheng/book/<slug>.zip
-- wrk counts every answer other than 2xx/3xx under "Non-2xx or 3xx responses".
wrk.method = "POST"
wrk.body = ""
