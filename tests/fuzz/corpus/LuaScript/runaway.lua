function F() while true do end end
function G() while true do pcall(function() while true do end end) end end
