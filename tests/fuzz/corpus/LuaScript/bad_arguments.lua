function F() Obj:Take(1, "x") end
function G() Tbl.Take({}, "a", 1) end
function H() Obj:Take("a", 0/0) end
function S() return Tbl.Take(io, "a", 1) end
