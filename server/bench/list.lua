-- wrk script: the recommended list request, as the reader sends it.
--   wrk -t4 -c50 -d10s --latency -s server/bench/list.lua http://127.0.0.1:8770/shucheng/phone
wrk.method = "POST"
wrk.headers["Content-Type"] = "application/x-www-form-urlencoded"
wrk.body = 'json={"fenlei":"search","page":"0","countOfEachPage":"10"}'
