#pragma once

// A program that links support_AllocationCounter.cpp has its global
// operator new replaced by one that counts: a test or benchmark reads the
// count before and after the work it measures.
long allocationCount();
