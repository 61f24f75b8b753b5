#pragma once
namespace wg {

// The states of an enemy's behaviour, named. Enemy changes each one only through its
// transitions (the "state" section of Enemy.cpp); the flags its fields show are views of them.

// Where the chase target stands: outside the zone (patrol), inside it and out of reach along
// one axis or both (chase), or within both reaches (it stops and strikes). Unaware: it has
// not looked yet.
enum class EnemySight : int { Unaware, Patrol, ChaseAcross, ChaseUpDown, ChaseBoth, InReach };

// How the body's constraints hold the enemy.
enum class EnemyHold : int {
  Free,      // it may climb or sink (UnLockY)
  Holding,   // its height is held (LockY) and the ground test is pending; a hovering one stays here
  Grounded,  // the ground test passed: released (UnLockY) for as long as it does not climb
  Frozen,    // frozen completely while a skill runs; the hold before it comes back after
};

// The timed waits that are running, as a set.
enum class EnemyWait : int { ComeBack = 1, Move = 2, UsedSkill = 4, AttackDefault = 8 };

// Whether it last walked by itself, so its velocity is zeroed once when it stops.
enum class EnemyMotion : int { Standing, Walking };

}  // namespace wg
