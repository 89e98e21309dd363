/*
 * Holds a 4x4 matrix as plain values, starting as the identity, with factories for transforms and
 * projections and operators to combine them. The accessors take row then column and hide the
 * storage order, while code that indexes m directly must put the column first.
 */
#pragma once
// Column-major 4x4 matrix (m[column][row]) for transform and camera maths.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector4.h"

namespace engine {

struct Matrix4x4 {
    // Each inner brace is one column. The factories rely on this identity default and set only the
    // entries they change.
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static Matrix4x4 identity() { return {}; }
    static Matrix4x4 zero() {
        Matrix4x4 r;
        for (auto& c : r.m)
            for (float& v : c) v = 0.0f;
        return r;
    }
    static Matrix4x4 Translate(Vector3 t);
    static Matrix4x4 Rotate(Quaternion q);
    static Matrix4x4 Scale(Vector3 s);
    static Matrix4x4 TRS(Vector3 t, Quaternion q, Vector3 s);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    // Field of view in degrees (vertical).
    static Matrix4x4 Perspective(float fovDegrees, float aspect, float zNear, float zFar);

    // The x translation, for example, is Get(0, 3), stored in m[3][0].
    float Get(int row, int column) const { return m[column][row]; }
    void Set(int row, int column, float v) { m[column][row] = v; }
    Vector4 GetColumn(int i) const { return {m[i][0], m[i][1], m[i][2], m[i][3]}; }
    Vector4 GetRow(int i) const { return {m[0][i], m[1][i], m[2][i], m[3][i]}; }

    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;
    float determinant() const;

    Vector3 MultiplyPoint(Vector3 p) const;      // with perspective divide
    Vector3 MultiplyPoint3x4(Vector3 p) const;   // affine only
    Vector3 MultiplyVector(Vector3 v) const;     // no translation
    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
    friend Vector4 operator*(const Matrix4x4& a, Vector4 v);
};

} // namespace engine
