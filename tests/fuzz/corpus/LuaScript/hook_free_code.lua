function F() while true do xpcall(function() while true do end end, function() while true do end end) end end
function G() setmetatable({}, {__gc = function() while true do end end}) end
function H() local x <close> = setmetatable({}, {__close = function() while true do end end}) end
