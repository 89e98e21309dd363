/*
 * Builds transform and projection matrices, combines and inverts them, and intersects rays with
 * boxes. Vectors are columns: translation sits in m[3], and in a product the right-hand matrix
 * acts first. The point and vector methods all go through the matrix-vector operator and differ
 * only in the w they supply and what they do with the resulting w. The factories start from the
 * identity and write just the entries that differ, except Perspective, which starts from zero.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>

#include "engine/math/Bounds.h"
#include "engine/math/Ray.h"

namespace engine {

Matrix4x4 Matrix4x4::Translate(Vector3 t) {
    Matrix4x4 r;
    r.m[3][0] = t.x;
    r.m[3][1] = t.y;
    r.m[3][2] = t.z;
    return r;
}

Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
    Matrix4x4 r;
    // The images of the three axes are the columns of the matrix. q should be of unit length,
    // since the product does not normalise it and the columns would otherwise not be unit axes.
    Vector3 x = q * Vector3::right(), y = q * Vector3::up(), z = q * Vector3::forward();
    r.m[0][0] = x.x; r.m[0][1] = x.y; r.m[0][2] = x.z;
    r.m[1][0] = y.x; r.m[1][1] = y.y; r.m[1][2] = y.z;
    r.m[2][0] = z.x; r.m[2][1] = z.y; r.m[2][2] = z.z;
    return r;
}

Matrix4x4 Matrix4x4::Scale(Vector3 s) {
    Matrix4x4 r;
    r.m[0][0] = s.x;
    r.m[1][1] = s.y;
    r.m[2][2] = s.z;
    return r;
}

// Read right to left: scale, rotate, then translate. With scale 2, a 90 degree yaw and translation
// (0, 0, 5), the point (1, 0, 0) becomes (2, 0, 0), then (0, 0, -2), then (0, 0, 3).
Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion q, Vector3 s) { return Translate(t) * Rotate(q) * Scale(s); }

// Maps the box to -1..1 on each axis; with left 0 and right 10, x = 10 gives 0.2 * 10 - 1 = 1. The
// view looks down negative z, so z = -zNear maps to -1. Opposite bounds must differ, or the
// divisions are by zero.
Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 r;
    r.m[0][0] = 2.0f / (right - left);
    r.m[1][1] = 2.0f / (top - bottom);
    r.m[2][2] = -2.0f / (zFar - zNear);
    r.m[3][0] = -(right + left) / (right - left);
    r.m[3][1] = -(top + bottom) / (top - bottom);
    r.m[3][2] = -(zFar + zNear) / (zFar - zNear);
    return r;
}

Matrix4x4 Matrix4x4::Perspective(float fovDegrees, float aspect, float zNear, float zFar) {
    Matrix4x4 r = zero();
    float f = 1.0f / std::tan(fovDegrees * Mathf::Deg2Rad * 0.5f);
    r.m[0][0] = f / aspect;
    r.m[1][1] = f;
    r.m[2][2] = -(zFar + zNear) / (zFar - zNear);
    // Makes the resulting w equal to -z, so the later divide shrinks distant points. This needs
    // m[3][3] to be 0, hence the zero start.
    r.m[2][3] = -1.0f;
    // With zNear 1 and zFar 3, z = -1 gives 2 - 3 = -1 over w = 1, and z = -3 gives 6 - 3 = 3 over
    // w = 3, so depth spans -1 to 1.
    r.m[3][2] = -2.0f * zFar * zNear / (zFar - zNear);
    return r;
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r = Matrix4x4::zero();
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float s = 0.0f;
            for (int k = 0; k < 4; ++k) s += a.m[k][row] * b.m[c][k];
            r.m[c][row] = s;
        }
    return r;
}

Vector4 operator*(const Matrix4x4& a, Vector4 v) {
    Vector4 r;
    for (int row = 0; row < 4; ++row)
        r[row] = a.m[0][row] * v.x + a.m[1][row] * v.y + a.m[2][row] * v.z + a.m[3][row] * v.w;
    return r;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    Vector4 r = *this * Vector4(p, 1.0f);
    // A w of zero has no finite point; the coordinates are then returned undivided.
    float w = r.w != 0.0f ? r.w : 1.0f;
    return {r.x / w, r.y / w, r.z / w};
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    Vector4 r = *this * Vector4(p, 1.0f);
    return {r.x, r.y, r.z};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    // w = 0 cancels the translation column, so directions are rotated and scaled but not moved.
    Vector4 r = *this * Vector4(v, 0.0f);
    return {r.x, r.y, r.z};
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) r.m[c][row] = m[row][c];
    return r;
}

namespace {
// Flattened row-major copy for the cofactor expansion.
void Flatten(const Matrix4x4& a, float out[16]) {
    for (int row = 0; row < 4; ++row)
        for (int c = 0; c < 4; ++c) out[row * 4 + c] = a.m[c][row];
}
} // namespace

float Matrix4x4::determinant() const {
    float a[16];
    Flatten(*this, a);
    auto det3 = [&](int r0, int r1, int r2, int c0, int c1, int c2) {
        return a[r0 * 4 + c0] * (a[r1 * 4 + c1] * a[r2 * 4 + c2] - a[r1 * 4 + c2] * a[r2 * 4 + c1]) -
               a[r0 * 4 + c1] * (a[r1 * 4 + c0] * a[r2 * 4 + c2] - a[r1 * 4 + c2] * a[r2 * 4 + c0]) +
               a[r0 * 4 + c2] * (a[r1 * 4 + c0] * a[r2 * 4 + c1] - a[r1 * 4 + c1] * a[r2 * 4 + c0]);
    };
    // Expands along the first row with alternating signs; each det3 call takes the minor left
    // after removing row 0 and one column.
    return a[0] * det3(1, 2, 3, 1, 2, 3) - a[1] * det3(1, 2, 3, 0, 2, 3) + a[2] * det3(1, 2, 3, 0, 1, 3) -
           a[3] * det3(1, 2, 3, 0, 1, 2);
}

Matrix4x4 Matrix4x4::inverse() const {
    // Gauss-Jordan with partial pivoting; a singular matrix gives zero.
    float a[4][8];
    for (int row = 0; row < 4; ++row)
        for (int c = 0; c < 4; ++c) {
            // The left half holds the matrix and the right half the identity. The row operations
            // that reduce the left to the identity turn the right into the inverse.
            a[row][c] = m[c][row];
            a[row][c + 4] = row == c ? 1.0f : 0.0f;
        }
    for (int c = 0; c < 4; ++c) {
        int pivot = c;
        // Picking the largest entry avoids dividing by a zero on the diagonal of an invertible
        // matrix and limits rounding error.
        for (int row = c + 1; row < 4; ++row)
            if (std::fabs(a[row][c]) > std::fabs(a[pivot][c])) pivot = row;
        if (std::fabs(a[pivot][c]) < 1e-12f) return zero();
        if (pivot != c)
            for (int k = 0; k < 8; ++k) std::swap(a[c][k], a[pivot][k]);
        float inv = 1.0f / a[c][c];
        for (int k = 0; k < 8; ++k) a[c][k] *= inv;
        for (int row = 0; row < 4; ++row) {
            if (row == c) continue;
            // Copied first because a[row][c] is itself overwritten when k reaches c.
            float f = a[row][c];
            for (int k = 0; k < 8; ++k) a[row][k] -= f * a[c][k];
        }
    }
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int c = 0; c < 4; ++c) r.m[c][row] = a[row][c + 4];
    return r;
}

// Intersects the ray's parameter interval with the slab between each pair of faces; an empty
// interval is a miss. For a box from -1 to 1 and a ray from z = -5 along +z, the z slab gives 4 to
// 6, so distance is 4. distance is written only on a hit.
bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
    float tMin = -Mathf::POSITIVE_INFINITY, tMax = Mathf::POSITIVE_INFINITY;
    Vector3 mn = min(), mx = max();
    for (int i = 0; i < 3; ++i) {
        float o = ray.origin[i], d = ray.direction[i];
        // A ray parallel to this pair of faces can hit only if it starts between them, and
        // dividing by d would be meaningless.
        if (std::fabs(d) < 1e-12f) {
            if (o < mn[i] || o > mx[i]) return false;
            continue;
        }
        float t1 = (mn[i] - o) / d, t2 = (mx[i] - o) / d;
        // With a negative direction the ray meets the maximum face first.
        if (t1 > t2) std::swap(t1, t2);
        tMin = Mathf::Max(tMin, t1);
        tMax = Mathf::Min(tMax, t2);
        if (tMin > tMax) return false;
    }
    if (tMax < 0.0f) return false;
    // tMin is negative when the ray starts inside the box, which reports distance 0.
    distance = tMin > 0.0f ? tMin : 0.0f;
    return true;
}

} // namespace engine
