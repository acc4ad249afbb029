#pragma once

// The object factory's type ids: the one list of them. Level files and
// builders name objects by these numbers, so an id never changes meaning;
// 1 and 10 make nothing, and the bobber (20) is only ever made with its key.
namespace ObjectType {

constexpr int Blowfish = 0;
constexpr int Door = 2;
constexpr int Eel = 3;
constexpr int Jellyfish = 4;
constexpr int Key = 5;
constexpr int Manatee = 6;
constexpr int Mine = 7;
constexpr int Shark = 8;
constexpr int Tile = 9;
constexpr int Button = 11;
constexpr int Cursor = 12;
constexpr int Sign = 13;
constexpr int Quad = 14;
constexpr int Effect = 15;
constexpr int Background = 16;
constexpr int ChaseBoss = 17;
constexpr int Block = 18;
constexpr int Vent = 19;
constexpr int Bobber = 20;
constexpr int HealthMeter = 21;
constexpr int Guide = 22;
constexpr int TutorialProp = 23;
constexpr int GoalChest = 24;
constexpr int Count = 25; // ids 0..24; 25 and above make nothing

} // namespace ObjectType
