function F() return string.rep("a",40):find(string.rep("a-",12).."b") end
function G() return ("x"):rep(100):gsub("x-x-", "") end
