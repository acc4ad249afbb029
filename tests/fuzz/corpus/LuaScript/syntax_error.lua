function F( return end end
