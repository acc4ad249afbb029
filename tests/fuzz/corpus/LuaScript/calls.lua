function F() Obj:Take("name", 1.5) return true end
function G(n) for i = 1, n do Tbl.Take(Obj, "x" .. i, i) end end
function H(s) return #s end
function S(s) return s .. "!" end
