function F() Obj:Take("throw", 1) return true end
function G() pcall(Obj.Take, Obj, "throw", 2) end
