local t = {__object = Obj}
function F() Tbl.Take(t, "via table", 2) return 1 end
function S(n) return nil end
