// P008.bcl, 300x160, from the readers' gallery: the ray tracer's favourite scene, shiny
// spheres over an endless chessboard, with shadows and reflections.
#include <cmath>
#include <optional>

#include "true_colour.h"

namespace art {

namespace {

struct V {
  double x, y, z;
};
V operator+(V a, V b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z};
}
V operator-(V a, V b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
V operator*(V a, double k) {
  return {a.x * k, a.y * k, a.z * k};
}
double Dot(V a, V b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}
// The vector must not be zero, as its length is divided by.
V Norm(V a) {
  return a * (1 / std::sqrt(Dot(a, a)));
}

struct Sphere {
  V centre;
  double radius;
  Colour colour;
  double mirror;
};

// Each centre lies as high as its radius, so the spheres rest on the floor at y = 0. Trace counts
// to 4 by hand and must follow if the table changes.
const Sphere kSpheres[] = {{{-1.45, 0.8, 1.2}, 0.8, {0.9, 0.15, 0.1}, 0.15},
                           {{0.35, 0.7, 0.1}, 0.7, {0.9, 0.92, 0.95}, 0.85},
                           {{1.9, 1.0, 2.0}, 1.0, {0.15, 0.3, 0.9}, 0.25},
                           {{-0.2, 0.35, -1.3}, 0.35, {0.95, 0.8, 0.1}, 0.2}};
const V kLight = Norm({-0.5, 0.8, -0.4});

struct Hit {
  double t;
  V point, normal;
  int sphere;  // -1: the floor
};

// Finds the nearest hit among the spheres and the floor. `dir` must have length 1: the quadratic
// below leaves out its square, and t is then a true distance.
std::optional<Hit> Trace(V origin, V dir) {
  std::optional<Hit> best;
  for (int i = 0; i < 4; ++i) {
    const Sphere& s = kSpheres[i];
    const V oc = origin - s.centre;
    const double b = Dot(oc, dir), c = Dot(oc, oc) - s.radius * s.radius, disc = b * b - c;
    if (disc < 0) continue;
    // Only the nearer root is tried, the point where the ray enters the sphere from outside.
    const double t = -b - std::sqrt(disc);
    if (t > 1e-4 && (!best || t < best->t)) {
      const V p = origin + dir * t;
      best = Hit{t, p, Norm(p - s.centre), i};
    }
  }
  if (dir.y < 0) {
    // The floor is the plane y = 0, so only rays that go down can meet it.
    const double t = -origin.y / dir.y;
    if (t > 1e-4 && (!best || t < best->t)) best = Hit{t, origin + dir * t, {0, 1, 0}, -1};
  }
  return best;
}

Colour Sky(V dir) {
  const double t = std::clamp(dir.y * 1.6, 0.0, 1.0);
  return Lerp({0.85, 0.8, 0.9}, {0.15, 0.25, 0.65}, t);
}

Colour Shade(V origin, V dir, int depth) {
  const std::optional<Hit> hit = Trace(origin, dir);
  if (!hit) return Sky(dir);
  // The start is lifted a little off the surface, or rounding could make the point shadow itself.
  // The light is a direction without a distance, so a hit at any range blocks it.
  const bool shadow = Trace(hit->point + hit->normal * 1e-3, kLight).has_value();
  const double diffuse = shadow ? 0 : std::max(0.0, Dot(hit->normal, kLight));
  Colour base;
  double mirror;
  if (hit->sphere < 0) {
    // Squares alternate with the parity of the two cell numbers. A plain cast would round towards
    // zero and make the squares next to each axis twice as wide; with floor, x = -0.5 is cell -1
    // and x = 0.5 is cell 0.
    const bool dark =
        (static_cast<int>(std::floor(hit->point.x)) + static_cast<int>(std::floor(hit->point.z))) &
        1;
    base = dark ? Colour{0.08, 0.08, 0.1} : Colour{0.92, 0.9, 0.85};
    mirror = 0.25;
    // At distance 40 the floor has turned fully grey, which hides squares too small to draw.
    const double fog = std::min(1.0, hit->t / 40.0);
    base = Lerp(base, {0.6, 0.6, 0.7}, fog);
  } else {
    base = kSpheres[hit->sphere].colour;
    mirror = kSpheres[hit->sphere].mirror;
  }
  Colour c = Scale(base, 0.18 + 0.82 * diffuse);
  if (!shadow) {
    // Halfway between the light and the way back to the viewer, -dir. The high power keeps the
    // highlight small.
    const V half = Norm(kLight - dir);
    c = Add(c, Scale({1, 1, 1}, std::pow(std::max(0.0, Dot(hit->normal, half)), 60) * 0.9));
  }
  // `depth` ends the recursion, which two facing mirrors would otherwise keep going: Generate
  // passes 3, so a ray is reflected three times at most.
  if (depth > 0 && mirror > 0) {
    const V r = dir - hit->normal * (2 * Dot(dir, hit->normal));
    c = Lerp(c, Shade(hit->point + hit->normal * 1e-3, r, depth - 1), mirror);
  }
  return c;
}

}  // namespace

Product Generate(Sources&) {
  constexpr int kW = 300, kH = 160;
  TrueColourImage img(kW, kH);
  const V eye{0, 1.6, -5.5};
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      Colour sum{};
      for (int s = 0; s < 4; ++s) {  // 2x2 samples smooth the edges
        // The samples sit at 0.25 and 0.75 of the pixel. Both axes are divided by the height, so
        // spheres stay round in a wide picture.
        const double u = (x + 0.25 + 0.5 * (s % 2) - kW / 2.0) / kH;
        const double v = -(y + 0.25 + 0.5 * (s / 2) - kH / 2.0) / kH;
        const V dir = Norm({u, v - 0.18, 1.3});
        sum = Add(sum, Scale(Shade(eye, dir, 3), 0.25));
      }
      img.Set(x, y, sum);
    }
  }
  return ReduceToBcl(img);
}

}  // namespace art
