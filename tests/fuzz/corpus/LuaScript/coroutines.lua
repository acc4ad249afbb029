function F() local c = coroutine.wrap(function() while true do coroutine.yield(1) end end) for i = 1, 100 do c() end return true end
